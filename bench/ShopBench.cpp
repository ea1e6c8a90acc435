// The shop's first show, headless: the popup made from its template, every
// row looking its products up and laying out its labels, and the frame in
// which the rows start. Booted once to home; each iteration takes the shop
// down again so the next show is a first one. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BootedGame.h"

#include "engine/GameObject.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/SaleManager.h"

using namespace engine;

namespace {

void BM_ShopFirstShowHeadless(benchmark::State& state) {
    using Clk = std::chrono::steady_clock;
    bench::BootedGame game;
    auto frame = [&] { game.Frame(); };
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
}
BENCHMARK(BM_ShopFirstShowHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
