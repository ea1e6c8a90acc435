#pragma once
// The fade every reward tooltip plays when it shows: in over 0.3 s, held for
// 3 s, out over 0.3 s, on the tooltip's canvas group.
#include "engine/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"

namespace nUI::nToolTip {

struct ToolTipFade {
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float HOLD_SECONDS = 3.0f;

    // Null group: no sequence.
    static engine::Sequence Play(engine::CanvasGroup* group);
    // Kills the running fade (if any) and makes the tooltip invisible at once.
    static void Stop(engine::Sequence& sequence, engine::CanvasGroup* group);
};

}  // namespace nUI::nToolTip
