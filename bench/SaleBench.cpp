// A home visit with every sale live, headless: the piggy bank, remove ads due,
// an endless-sale window opened afresh, the special offer just started and a
// coupon event waiting, each deciding its icon and queue entry. Booted once to
// home; each iteration runs the sales' part of one visit. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "game/Ads/AdsSetup.h"
#include "game/GameManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "platform/MainThread.h"
#include "platform/ScriptedStore.h"
#include "platform/SimulatedAdNetwork.h"

using namespace engine;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {

void BM_HomeVisitEverySaleLive(benchmark::State& state) {
    Screen::SetResolution(1080, 1920);
    PlayerPrefs::UseMemoryStore();
    PlayerPrefs::SetString("SessionCount", "1");
    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    platform::MainThread::Install();
    platform::Store::Set(std::make_shared<platform::ScriptedStore>());
    RandomStream adRandom;
    adRandom.Seed(1);
    Runtime::Reset();
    Ads::AdsSetup::Install(std::make_unique<platform::SimulatedAdNetwork>(platform::AdProfile{}, &adRandom));
    nUI::nBoot::BootScene::Start("");
    const double dt = 1.0 / 60.0;
    auto frame = [&] {
        wall.Advance(dt);
        Runtime::Get().Step(dt);
    };
    frame();
    for (int f = 0; f < 60 * 30 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f)
        frame();
    for (int f = 0; f < 60; ++f)
        frame();
    KRV::Sale::SaleManager* sale = KRV::Sale::SaleManager::Instance();
    auto* data = nGame::nData::UserDataManager::Instance();
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!sale || !data || !gui) state.SkipWithError("the game did not boot to home");
    const auto now = std::chrono::floor<std::chrono::seconds>(etc::DateTimeText::UtcNow()).time_since_epoch();
    RemoteConfigControl::endless_sale = 1;
    RemoteConfigControl::saleCoupon = {10, now.count() - 3600, now.count() + 3600};
    PersistentData::PlayingLevel().SetValue(30);
    for (auto _ : state) {
        if (!sale || !data || !gui) break;
        state.PauseTiming();
        gui->panelsQueue.clear();
        sale->isShowRemoveAdsInNextHome = true;
        ::GameManager::isBackShowSpecialOffer = true;
        PersistentData::IsSpecialOfferActive().SetValue(true);
        PersistentData::SpecialOfferEnd().SetValue(
            PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours(48)));
        PersistentData::EndlessSaleEnd().SetValue(etc::Text{""});
        data->Sale().endlessSaleConfig.startDay = 0;
        data->Sale().endlessSaleConfig.endDay = 6;
        state.ResumeTiming();
        sale->OnPanelHomeOpen({});
        benchmark::DoNotOptimize(gui->panelsQueue.size());
    }
    Ads::AdsSetup::Uninstall();
    Runtime::Reset();
    platform::Store::Set(nullptr);
    Clock::SetWallClock(nullptr);
}
BENCHMARK(BM_HomeVisitEverySaleLive)->Unit(benchmark::kMicrosecond);

}  // namespace
