/*
 * Picks height or width matching from the screen's aspect and writes it to the listed scalers. The
 * screen is read only in OnEnable, so a later change of its size takes effect the next time the
 * component is enabled.
 */
#include "lib/qvm/CanvasScalerMatch.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace lib::qvm {

void CanvasScalerMatch::OnEnable() {
    float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // 1 matches the height and 0 the width: 1536 x 2048 has aspect 0.75 and gives 1, 1080 x 2400
    // has 0.45 and gives 0.
    float match = aspect >= MATCH_HEIGHT_FROM_ASPECT ? 1.0f : 0.0f;
    for (auto& s : arAanvasScaler)
        if (auto* scaler = s.Get()) scaler->matchWidthOrHeight = match;
}

CanvasScalerMatch* CanvasScalerMatch::AddTo(engine::GameObject* canvas) {
    // Listed before it is switched on, so the rule applies at once.
    engine::ConstructionScope scope;
    auto* match = canvas->AddComponent<CanvasScalerMatch>();
    match->arAanvasScaler.emplace_back(canvas->GetComponent<engine::CanvasScaler>());
    return match;
}

}  // namespace lib::qvm
