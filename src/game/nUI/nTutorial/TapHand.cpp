#include "game/nUI/nTutorial/TapHand.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace nUI::nTutorial {

namespace {
// The share of the cycle spent moving in, pressed, and moving out; the rest it waits.
constexpr float IN = 0.3f, PRESS = 0.15f, OUT = 0.3f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 0 at rest, 1 on the spot.
float Reach(float cycleTime) {
    const float t = std::fmod(std::max(0.0f, cycleTime), TapHand::CYCLE_SECONDS) / TapHand::CYCLE_SECONDS;
    if (t < IN) return Smooth(t / IN);
    if (t < IN + PRESS) return 1;
    if (t < IN + PRESS + OUT) return 1 - Smooth((t - IN - PRESS) / OUT);
    return 0;
}
}  // namespace

engine::Vector2 TapHand::OffsetAt(float cycleTime) {
    const float k = 1 - Reach(cycleTime);
    return {REST.x * k, REST.y * k};
}

float TapHand::ScaleAt(float cycleTime) {
    // Squeezed a little while it presses.
    return 1 - 0.12f * Reach(cycleTime);
}

void TapHand::OnEnable() {
    elapsed = 0;
}

void TapHand::Update() {
    elapsed += engine::Time::UnscaledDeltaTime();
    if (engine::RectTransform* rt = GetGameObject()->GetRectTransform()) {
        rt->anchoredPosition = OffsetAt(elapsed);
        const float s = ScaleAt(elapsed);
        GetTransform()->SetLocalScale({s, s, 1});
    }
}

}  // namespace nUI::nTutorial
