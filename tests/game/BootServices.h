#pragma once
// What a booted game expects before its boot scene runs, for the tests that
// boot it: the main-thread queue, the compiled remote defaults over a fake
// service, a notification schedule kept in memory, and a simulated ad network
// that always fills, drawing from `random`.
#include <cstdint>
#include <memory>

#include "engine/Random.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"
#include "platform/AdProfile.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "platform/SimulatedAdNetwork.h"

namespace gametest {

inline void InstallBootServices(engine::RandomStream& random, uint32_t seed) {
    platform::MainThread::Install();
    nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
    nGame::nRemoteConfig::RemoteConfigControl::SetService(std::make_shared<platform::FakeRemoteConfigService>());
    nNotification::NotificationController::CreateService("");
    platform::AdProfile profile;
    profile.defaults.fill = 1.0;
    random.Seed(seed);
    Ads::AdsSetup::Install(std::make_unique<platform::SimulatedAdNetwork>(profile, &random));
}

}  // namespace gametest
