#pragma once
// A pressable widget with multicast listeners for press, release and click.
// A click is a release over the same button that took the press, unless a
// drag (a scroll view around it) took the pointer first.
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;
    Signal<> onPointerDown;
    Signal<> onPointerUp;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
