/*
 * Enabling the object restarts one coroutine that redraws the label with the prefix plus a growing
 * piece of the text, measured in characters and turned into a byte offset for the cut.
 */
#include "lib/qvm/AnimateText.h"

#include "engine/GameObject.h"
#include "engine/ui/Utf8.h"

namespace lib::qvm {

void AnimateText::OnEnable() {
    if (!label) label = GetComponent<engine::Label>();
    StopCoroutine(routine);
    routine = StartCoroutine(Animate());
}

void AnimateText::Show(size_t characters) {
    if (auto* l = label.Get())
        l->SetText(prefix + textToAnimate.substr(0, engine::utf8::ByteOffset(textToAnimate, characters)));
}

engine::Routine AnimateText::Animate() {
    size_t length = engine::utf8::Length(textToAnimate);
    // With no characters the inner loop would never wait and the outer one would spin for ever, so
    // the prefix is shown once and the routine ends.
    if (length == 0) {
        Show(0);
        co_return;
    }
    for (;;) {
        for (size_t i = 0; i < length; ++i) {
            Show(i);
            co_await engine::WaitForSecondsRealtime{STEP_SECONDS};
        }
    }
}

}  // namespace lib::qvm
