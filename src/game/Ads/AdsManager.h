#pragma once
// The game's ad manager, a persistent component: the first copy survives scene
// loads and later copies remove themselves. For now it carries the campaign
// check's flag that the remote settings read; showing ads comes with the ad
// manager itself.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Ads {

class AdsManager : public engine::Component {
public:
    // The live manager, or nullptr.
    static AdsManager* Instance() { return instance.Get(); }

    // The install campaign has been checked on delivered attribution data (for this run).
    bool IsCheckedAdjust = false;

protected:
    void Awake() override {
        if (instance && instance.Get() != this) {
            engine::Destroy(GetGameObject());
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(GetGameObject());
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static inline engine::Ref<AdsManager> instance;
};

}  // namespace Ads
