/*
 * Drives a canvas group's alpha with one sequence of 0.3 + 3 + 0.3 = 3.6 seconds. The caller keeps
 * what Play returns and passes it to Stop before playing again, so that two sequences never drive
 * one alpha.
 */
#include "game/nUI/nToolTip/ToolTipFade.h"

namespace nUI::nToolTip {

namespace {
engine::Tween FadeTo(engine::CanvasGroup* group, float to) {
    // Both lambdas go through this Ref, so a group destroyed during the tween is skipped.
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tweens::To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                                     [ref](float a) {
                                         if (ref) ref->alpha = a;
                                     },
                                     to, ToolTipFade::FADE_SECONDS, group);
}
}  // namespace

engine::Sequence ToolTipFade::Play(engine::CanvasGroup* group) {
    if (!group) return {};
    engine::Sequence s = engine::Tweens::CreateSequence(group);
    s.Append(FadeTo(group, 1.0f));
    s.AppendInterval(HOLD_SECONDS);
    s.Append(FadeTo(group, 0.0f));
    return s;
}

void ToolTipFade::Stop(engine::Sequence& sequence, engine::CanvasGroup* group) {
    if (sequence.IsActive()) sequence.Kill();
    sequence = {};
    if (group) group->alpha = 0.0f;
}

}  // namespace nUI::nToolTip
