#pragma once
// Two listeners on every ad unit id ("*"), created when a provider starts:
// whether a full-screen ad is on screen, and the republishing of ad events on
// the SDK event bus.
#include <memory>

#include "vexa/core/HookInterfaces.h"

namespace Vexa::Advertisement::Max {

class AdFullscreenShowingState : public IAdFullScreenShowingState {
public:
    AdFullscreenShowingState();
    bool IsShowing() override { return showing; }

private:
    bool showing = false;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class AdEventBusRaiser {
public:
    AdEventBusRaiser();
};

}  // namespace Vexa::Advertisement::Max
