// A home visit with every sale live, headless: the piggy bank, remove ads due,
// an endless-sale window opened afresh, the special offer just started and a
// coupon event waiting, each deciding its icon and queue entry. Booted once to
// home; each iteration runs the sales' part of one visit. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BootedGame.h"

#include "game/GameManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nUI/GUIManager.h"

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {

void BM_HomeVisitEverySaleLive(benchmark::State& state) {
    bench::BootedGame game;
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
}
BENCHMARK(BM_HomeVisitEverySaleLive)->Unit(benchmark::kMicrosecond);

}  // namespace
