#pragma once
// Which effect template and icon each fly-effect item uses. A missing row logs
// "Missing Tween Config: " / "Missing Tween Prefab: " with the enum name.
#include <string>
#include <vector>

#include "game/nUI/nTween/TweenObject.h"

namespace nUI::nTween {

struct TweenConfig {
    TweenObject item = TweenObject::None;
    TweenType type = TweenType::None;
    std::string sprite;  // the icon the effect shows
};

struct TweenPrefab {
    TweenType type = TweenType::None;
    std::string prefab;  // template whose root carries a TweenUI
};

class TweenCollection {
public:
    std::vector<TweenConfig> tweens;
    std::vector<TweenPrefab> tweensPrefabs;

    const TweenConfig* GetConfig(TweenObject item) const;
    const TweenPrefab* GetPrefab(TweenType type) const;

    // The game's own rows: every item with its effect template.
    static TweenCollection Default();
};

const char* ToString(TweenObject item);
const char* ToString(TweenType type);

}  // namespace nUI::nTween
