#include "game/nGame/nShopSale/PopupShopOld.h"

#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/Ads/AdsManager.h"
#include "game/etc/Utility.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/SaleDataHandler.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {
bool FreeCoinsOffered() {
    return PersistentData::PlayingLevel().Value() + 1 >= RemoteConfigControl::monetData.reward_coinshop_lv &&
           PersistentData::CountRewardCoinShopDaily().Value() < RemoteConfigControl::monetData.reward_coinshop_daily;
}
}  // namespace

PopupShopOld* PopupShopOld::Obtain() {
    return nUI::nSetting::PopupWidgets::Obtain<PopupShopOld>(TEMPLATE, &RegisterTemplate);
}

void PopupShopOld::Show(int sortOrder) {
    SShow();
    if (engine::GameObject* block = goFreeCoin.Get()) block->SetActive(FreeCoinsOffered());
    sortingOrder = sortOrder;
    if (engine::Canvas* canvas = canvasShop.Get()) canvas->sortingOrder = sortOrder;
    CheckCountdown(KRV::DailyReward::DailyRewardDataHandler::IsFreeCoinReady());
    if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->ShowButtonCoin();
}

void PopupShopOld::CheckCountdown(bool isReady) {
    if (engine::GameObject* b = btnGetCoin.Get()) b->SetActive(isReady);
    if (engine::GameObject* b = btnCountdown.Get()) b->SetActive(!isReady);
    isFreeCoinReady = isReady;
}

void PopupShopOld::Start() {
    countdown = StartCoroutine(FreeCoinCountdown());
    if (PersistentData::IsSpecialOfferActive().Value()) StartCoroutine(SpecialOfferExpiry());
}

engine::Routine PopupShopOld::FreeCoinCountdown() {
    for (;;) {
        const bool ready = KRV::DailyReward::DailyRewardDataHandler::IsFreeCoinReady();
        if (!ready) {
            const int left = CountTime(PersistentData::NextFreeCoinTime().Value().value_or(""));
            if (engine::Label* t = txtCountdown.Get()) t->SetText(etc::Utility::ConvertTime(std::max(0, left)));
        } else if (!isFreeCoinReady) {
            CheckCountdown(true);
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

engine::Routine PopupShopOld::SpecialOfferExpiry() {
    while (PersistentData::IsSpecialOfferActive().Value()) {
        if (PersistentData::GetTime(PersistentData::SpecialOfferEnd().Value()) <= etc::DateTimeText::UtcNow()) {
            engine::PlayerPrefs::WriteBatch batch;
            PersistentData::IsSpecialOfferActive().SetValue(false);
            PersistentData::SpecialOfferEnd().SetValue(etc::Text{""});
            batch.Commit();
            break;
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

void PopupShopOld::OnClickAdsFreeCoin() {
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (!ads) return;
    engine::Ref<PopupShopOld> self(this);
    ads->ShowRewardVideo(
        [self] {
            if (PopupShopOld* shop = self.Get()) shop->GrantFreeCoins();
        },
        nullptr, "shop_coin");
}

void PopupShopOld::GrantFreeCoins() {
    // The video may have ended after the hour or the day's cap changed: look again before paying out.
    if (!KRV::DailyReward::DailyRewardDataHandler::IsFreeCoinReady() ||
        PersistentData::CountRewardCoinShopDaily().Value() >= RemoteConfigControl::monetData.reward_coinshop_daily)
        return;
    {
        engine::PlayerPrefs::WriteBatch batch;
        const engine::Vector3 from = goFreeCoin ? goFreeCoin->GetTransform()->Position() : engine::Vector3{};
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance())
            coins->FlyCoinVfx(FREE_COINS, from, "free_coin_shop");
        else
            PersistentData::CollectRewards(
                std::vector<nGame::nConfig::RewardDefinition>{{nGame::nConfig::TypeReward::coin, FREE_COINS}},
                "free_coin_shop");
        PersistentData::NextFreeCoinTime().SetValue(
            PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(FREE_COIN_WAIT)));
        PersistentData::CountRewardCoinShopDaily().SetValue(PersistentData::CountRewardCoinShopDaily().Value() + 1);
        batch.Commit();
    }
    CheckCountdown(false);
    StopCoroutine(countdown);
    countdown = StartCoroutine(FreeCoinCountdown());
}

void PopupShopOld::OnBuyComplete() {
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->isInIAP = false;
    HHide();
}

void PopupShopOld::HHide() {
    PopupUI<PopupShopOld>::HHide();
    SaleManager* sale = SaleManager::Instance();
    if (sale && sale->isHeartUnlimitedPurchase && nUI::PopupManager::IsShowOutOfLive()) {
        // Unlimited lives bought from the out-of-lives popup: the level starts again with them.
        sale->isHeartUnlimitedPurchase = false;
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
        return;
    }
    if (nUI::PanelHome* home = nUI::PanelHome::gInstance(); home && home->IsShow()) {
        home->OnClickHomeBtn();
        return;
    }
    if (nUI::UIIngame* hud = nUI::UIIngame::Instance(); hud && hud->IsShow())
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->HideButtonCoin();
}

int PopupShopOld::CountTime(const std::string& dateTime) {
    return SaleDataHandler::CountTime(dateTime);
}

}  // namespace KRV::Sale
