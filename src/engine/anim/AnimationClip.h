#pragma once
// A data-driven animation clip: keyframes of position, scale, rotation, alpha
// and sprite for an object and its named children, plus events at named
// times. Clips are small JSON files under assets/anim/:
//
//   { "length": 0.5, "loop": false,
//     "tracks": [ { "path": "", "property": "scale", "keys": [ { "t": 0, "v": [0.8, 0.8, 1] },
//                                                            { "t": 0.5, "v": [1, 1, 1] } ] },
//                 { "path": "Content", "property": "alpha", "keys": [ { "t": 0, "v": 0 }, { "t": 0.3, "v": 1 } ] },
//                 { "path": "Icon", "property": "sprite", "keys": [ { "t": 0, "v": "coin_1" } ] } ],
//     "events": [ { "t": 0.5, "name": "OnShown" } ] }
//
// Position, scale and rotation (degrees about z, or [x, y, z]) are local
// values; alpha goes to a canvas group, else a graphic, else a sprite.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    enum class Property { Position, Scale, Rotation, Alpha, Sprite };
    struct Key {
        float time = 0;
        Vector3 value;       // alpha in x; rotation as Euler degrees
        std::string sprite;  // sprite tracks
    };
    struct Track {
        std::string path;  // "" is the animated object itself; "a/b" a descendant
        Property property = Property::Position;
        std::vector<Key> keys;  // sorted by time
    };

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Parses clip JSON; nullopt with a logged error naming `name` on bad data.
    static std::optional<AnimationClip> Parse(const std::string& json, const std::string& name);
    // Loads (once) the clip asset at `key`, e.g. "anim/popup_open"; nullptr if missing or bad.
    static std::shared_ptr<const AnimationClip> Load(const std::string& key);
    static void ClearCache();

    // Applies the pose at `time` (clamped to the clip) to `root` and its descendants.
    void Sample(GameObject* root, float time) const;
};

}  // namespace engine
