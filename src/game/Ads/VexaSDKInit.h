#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Ads {

// Boot component: asks the SDK's ad service to start once the tracking,
// anti-cheat and remote-configuration services are registered.
class VexaSDKInit : public engine::Component {
protected:
    void Awake() override;

private:
    engine::Routine WaitForServices();
};

}  // namespace Ads
