/*
 * Swaps the process-wide screen, preferences, clock, store, remote config and ad services for
 * local ones, then runs the boot scene frame by frame until loading ends. Each step moves the wall
 * clock and the runtime by the same DT, so the two advance together. Because those services are
 * global, keep one instance alive at a time; the destructor clears ads, runtime, store and clock,
 * while preferences stay on the memory store.
 */
#pragma once
// The game booted headless to its home screen on a memory store, a stepped
// wall clock, the scripted store and the simulated ad network, for benchmarks
// of what happens there; torn down again when it goes.
#include <memory>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "platform/ScriptedStore.h"
#include "platform/SimulatedAdNetwork.h"

namespace bench {

class BootedGame {
public:
    static constexpr double DT = 1.0 / 60.0;

    BootedGame() {
        engine::Screen::SetResolution(1080, 1920);
        engine::PlayerPrefs::UseMemoryStore();
        engine::PlayerPrefs::SetString("SessionCount", "1");
        engine::Clock::SetWallClock(&wall);
        platform::MainThread::Install();
        platform::Store::Set(std::make_shared<platform::ScriptedStore>());
        nGame::nRemoteConfig::RemoteConfigControl::SetService(std::make_shared<platform::LocalRemoteConfigService>(""));
        nNotification::NotificationController::CreateService("");
        adRandom.Seed(1);
        engine::Runtime::Reset();
        Ads::AdsSetup::Install(std::make_unique<platform::SimulatedAdNetwork>(platform::AdProfile{}, &adRandom));
        nUI::nBoot::BootScene::Start();
        Frame();
        // A load that doesn't finish holds the loop for at most 60 * 30 = 1800 frames, 30
        // simulated seconds.
        for (int f = 0; f < 60 * 30 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f)
            Frame();
        for (int f = 0; f < 60; ++f)
            Frame();
    }
    ~BootedGame() {
        Ads::AdsSetup::Uninstall();
        engine::Runtime::Reset();
        platform::Store::Set(nullptr);
        engine::Clock::SetWallClock(nullptr);
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    void Frame() {
        wall.Advance(DT);
        engine::Runtime::Get().Step(DT);
    }

private:
    // The global clock and the ad network are given pointers to these two members, so the
    // destructor must unhook both before they die.
    engine::ManualWallClock wall;
    engine::RandomStream adRandom;
};

}  // namespace bench
