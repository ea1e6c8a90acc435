// The shop's first show, headless: the popup made from its template, every
// row looking its products up and laying out its labels, and the frame in
// which the rows start. Booted once to home; each iteration takes the shop
// down again so the next show is a first one. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "platform/MainThread.h"
#include "platform/ScriptedStore.h"
#include "platform/SimulatedAdNetwork.h"

using namespace engine;

namespace {

void BM_ShopFirstShowHeadless(benchmark::State& state) {
    using Clk = std::chrono::steady_clock;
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
    if (!sale) state.SkipWithError("no sale manager after boot");
    int fresh = 0;  // shows that made the shop anew, as every one should
    for (auto _ : state) {
        if (!sale) break;
        if (!KRV::Sale::PopupShopOld::gInstance()) ++fresh;
        const auto t = Clk::now();
        sale->ShowPopupShop(5);
        frame();
        state.SetIterationTime(std::chrono::duration<double>(Clk::now() - t).count());
        KRV::Sale::PopupShopOld* shop = KRV::Sale::PopupShopOld::gInstance();
        if (!shop) {
            state.SkipWithError("the shop did not show");
            break;
        }
        shop->HHide();
        Destroy(shop->GetGameObject());
        for (int f = 0; f < 10; ++f)
            frame();
    }
    state.counters["fresh_shows"] = fresh;
    Ads::AdsSetup::Uninstall();
    Runtime::Reset();
    platform::Store::Set(nullptr);
    Clock::SetWallClock(nullptr);
}
BENCHMARK(BM_ShopFirstShowHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
