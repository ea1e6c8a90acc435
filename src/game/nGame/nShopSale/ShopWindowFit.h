#pragma once
// Keeps the shop's tall window on screen: on a phone wider than the reference
// (the canvas then shorter than 1920 units) the window shrinks round its centre
// until it fits between the counters over it and the foot of the screen; on a
// taller screen it stays at full size where it was built. Sits on a stretched
// object holding the window, so the window's own show animation is untouched.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace KRV::Sale {

class ShopWindowFit : public engine::Component {
public:
    engine::Ref<engine::GameObject> window;
    float topReserve = 0;  // canvas units kept free above the window

protected:
    void LateUpdate() override;
};

}  // namespace KRV::Sale
