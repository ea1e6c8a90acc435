#pragma once
// The bomb on a screw: its body tinted with the screw colour, the counter,
// the states "Firing", "Active" and "Exploded", and the pieces shown only
// while the screw is uncovered. The explosion's event (BombAnimEvent) comes
// once the "Exploded" animation reaches its blast and opens the bomb loss.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace nGame::nGameComponent {

class BombController : public engine::Component {
public:
    // The blast within the "Exploded" animation, where its event fires.
    static constexpr float EXPLODE_EVENT_SECONDS = 0.6f;

    std::string txtBombCounter;                  // the counter as shown on the bomb's plate
    engine::Ref<engine::WorldText> counterText;  // draws txtBombCounter on the plate
    std::vector<engine::Ref<engine::SpriteRenderer>> bombColor, bombSprite;
    std::string bombAnim;  // the animator's current state; empty before the first tick
    std::vector<engine::Ref<engine::GameObject>> activeOnly;

    void SetActiveBomb(bool state);
    // Sets the counter and the number drawn on the plate together.
    void SetCounter(int counter);
    // Plays a state of the bomb animation; "Exploded" schedules its event.
    void Play(const std::string& state);
};

class BombAnimEvent : public engine::Component {
public:
    std::string audioExplode = "audioExplode";
    bool exploded = false;
    void Explode();
};

}  // namespace nGame::nGameComponent
