#pragma once
// A tab's button. Clicks are debounced like every library button but make no
// sound and no pulse; the tab manager listens to onClick.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace lib::qvm {

class UIButtonTab : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> activeButton;  // marks the selected tab
    engine::Signal<UIButtonTab*> onClick;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ActiveButton(bool isActive);
};

}  // namespace lib::qvm
