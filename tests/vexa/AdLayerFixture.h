#pragma once
// The ad layer on a scripted network: fake remote configuration and tracker
// registered, the network handed to the layer, time stepped in seconds.
#include <memory>

#include "VexaFixture.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "support/AdFakes.h"
#include "vexa/advertisement/max/AdMaxDefault.h"
#include "vexa/advertisement/max/AdServiceBase.h"

namespace vexatest {

class AdLayerFixture : public VexaFixture {
public:
    void SetUp() override {
        VexaFixture::SetUp();
        engine::PlayerPrefs::UseMemoryStore();
        scope = std::make_unique<adfakes::NetworkScope>();
        remote = std::make_shared<adfakes::FakeRemoteConfig>();
        tracker = std::make_shared<adfakes::FakeTracker>();
        if (registerRemote) Vexa::IRemoteConfig::Register(remote);
        Vexa::IFirebaseTracking::Register(tracker);
    }
    void TearDown() override {
        VexaFixture::TearDown();
        scope.reset();
    }

    platform::ScriptedAdNetwork& Net() { return scope->network; }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    // A started default provider with units "inter", "rv" and banner "banner".
    std::unique_ptr<Vexa::Advertisement::Max::AdMaxDefault> StartDefault() {
        auto p = std::make_unique<Vexa::Advertisement::Max::AdMaxDefault>(
            Vexa::Advertisement::Max::AdUnitData{"inter", "rv", "banner", ""});
        p->Init();
        Step(2);
        return p;
    }

    bool registerRemote = true;
    std::unique_ptr<adfakes::NetworkScope> scope;
    std::shared_ptr<adfakes::FakeRemoteConfig> remote;
    std::shared_ptr<adfakes::FakeTracker> tracker;
};

}  // namespace vexatest
