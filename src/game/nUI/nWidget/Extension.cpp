/*
 * Limits the requested fill before the engine's tween gets it, so 1.4 ends at 1.
 */
#include "game/nUI/nWidget/Extension.h"

#include <algorithm>

#include "engine/ui/UiTweens.h"

namespace nUI::nWidget {

engine::Tween Extension::DOFillAmount(engine::Image* target, float endValue, float duration) {
    return engine::Tweens::FillAmount(target, std::clamp(endValue, 0.0f, 1.0f), duration);
}

}  // namespace nUI::nWidget
