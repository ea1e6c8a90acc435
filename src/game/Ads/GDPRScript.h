#pragma once
// Boot component: starts the ad manager as soon as it exists, and holds the
// flag the boot loading screen waits on until the level template has loaded.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Ads {

class GDPRScript : public engine::Component {
public:
    static GDPRScript* Instance() { return instance.Get(); }
    bool isLoadLevelSuccess = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForAdsManager();
    static inline engine::Ref<GDPRScript> instance;
};

}  // namespace Ads
