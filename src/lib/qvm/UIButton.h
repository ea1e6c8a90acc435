#pragma once
// Base of the game's buttons: a click is debounced per button (0.2 s of wall
// clock), plays the button sound and a 10 ms pulse, then runs OnClick, which
// raises onClick. Subclasses change what a click does by overriding OnClick.
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace lib::qvm {

class UIButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float CLICK_DELAY = 0.2f;

    engine::Signal<> onClick;

    engine::RectTransform* rectTransform() const { return GetGameObject()->GetRectTransform(); }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    virtual void OnClick();
};

// A click receiver whose click does nothing (sound triggers wired in templates hang on it).
class UIButtonClickSound : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override {}
};

}  // namespace lib::qvm
