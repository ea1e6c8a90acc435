#pragma once
// What both shop layouts share: the free-coin offer (a rewarded video once an
// hour, up to a daily cap, with its countdown), the special offer's expiry,
// the sorting order and the coin counter at every show, and where the player
// lands when the shop closes. `T` is the popup type; it names the flag that
// makes closing reload the scene (HeartFlag).
#include <algorithm>
#include <chrono>
#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/Ads/AdsManager.h"
#include "game/etc/Utility.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/SaleDataHandler.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Sale {

template <typename T>
class ShopPopupBase : public lib::qvm::PopupUI<T> {
    using Data = nGame::nData::PersistentData;
    using Remote = nGame::nRemoteConfig::RemoteConfigControl;
    using Daily = KRV::DailyReward::DailyRewardDataHandler;

public:
    static constexpr int FREE_COINS = 200;
    static constexpr int FREE_COIN_WAIT = 3600;  // seconds between two claims

    engine::Ref<engine::Canvas> canvasShop;
    engine::Ref<engine::GameObject> goFreeCoin, btnGetCoin, btnCountdown;
    engine::Ref<engine::Label> txtCountdown;
    bool isFreeCoinReady = true;

    // The free-coin block (its level and today's cap are judged here only), the order, the claim button, the coins.
    void ShowShop(int sortOrder) {
        if (engine::GameObject* block = goFreeCoin.Get()) block->SetActive(FreeCoinsOffered());
        if (engine::Canvas* canvas = canvasShop.Get()) canvas->sortingOrder = sortOrder;
        CheckCountdown(Daily::IsFreeCoinReady());
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->ShowButtonCoin();
    }

    void CheckCountdown(bool isReady) {
        if (engine::GameObject* b = btnGetCoin.Get()) b->SetActive(isReady);
        if (engine::GameObject* b = btnCountdown.Get()) b->SetActive(!isReady);
        isFreeCoinReady = isReady;
    }

    void OnClickAdsFreeCoin() {
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        if (!ads) return;
        engine::Ref<T> self(static_cast<T*>(this));
        ads->ShowRewardVideo(
            [self] {
                if (T* shop = self.Get()) shop->GrantFreeCoins();
            },
            nullptr, "shop_coin");
    }

    // The rewarded video's grant: 200 coins, the next claim in an hour, one more today.
    // Nothing when the claim is not ready or today's cap is reached by then.
    void GrantFreeCoins() {
        // The video may have ended after the hour or the day's cap changed: look again before paying out.
        if (!Daily::IsFreeCoinReady() ||
            Data::CountRewardCoinShopDaily().Value() >= Remote::monetData.reward_coinshop_daily)
            return;
        {
            engine::PlayerPrefs::WriteBatch batch;
            const engine::Vector3 from = goFreeCoin ? goFreeCoin->GetTransform()->Position() : engine::Vector3{};
            if (auto* coins = nUI::nButtonCoin::CoinController::gInstance())
                coins->FlyCoinVfx(FREE_COINS, from, "free_coin_shop");
            else
                Data::CollectRewards(
                    std::vector<nGame::nConfig::RewardDefinition>{{nGame::nConfig::TypeReward::coin, FREE_COINS}},
                    "free_coin_shop");
            Data::NextFreeCoinTime().SetValue(
                Data::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(FREE_COIN_WAIT)));
            Data::CountRewardCoinShopDaily().SetValue(Data::CountRewardCoinShopDaily().Value() + 1);
            batch.Commit();
        }
        CheckCountdown(false);
        this->StopCoroutine(countdown);
        countdown = this->StartCoroutine(FreeCoinCountdown());
    }

    // Every delivered product while the shop exists: the purchase is over, the shop closes.
    void OnBuyComplete() {
        if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->isInIAP = false;
        this->HHide();
    }

    void HHide() override {
        lib::qvm::PopupUI<T>::HHide();
        bool& heart = static_cast<T*>(this)->HeartFlag();
        if (heart && nUI::PopupManager::IsShowOutOfLive()) {
            // Unlimited lives bought from the out-of-lives popup: the level starts again with them.
            heart = false;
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

    static int CountTime(const std::string& dateTime) { return SaleDataHandler::CountTime(dateTime); }

protected:
    void Start() override {
        countdown = this->StartCoroutine(FreeCoinCountdown());
        if (Data::IsSpecialOfferActive().Value()) this->StartCoroutine(SpecialOfferExpiry());
    }

private:
    static bool FreeCoinsOffered() {
        return Data::PlayingLevel().Value() + 1 >= Remote::monetData.reward_coinshop_lv &&
               Data::CountRewardCoinShopDaily().Value() < Remote::monetData.reward_coinshop_daily;
    }

    engine::Routine FreeCoinCountdown() {
        for (;;) {
            if (!Daily::IsFreeCoinReady()) {
                const int left = CountTime(Data::NextFreeCoinTime().Value().value_or(""));
                if (engine::Label* t = txtCountdown.Get()) t->SetText(etc::Utility::ConvertTime(std::max(0, left)));
            } else if (!isFreeCoinReady) {
                CheckCountdown(true);
            }
            co_await engine::WaitForSecondsRealtime{1.0f};
        }
    }

    engine::Routine SpecialOfferExpiry() {
        while (Data::IsSpecialOfferActive().Value()) {
            if (Data::GetTime(Data::SpecialOfferEnd().Value()) <= etc::DateTimeText::UtcNow()) {
                engine::PlayerPrefs::WriteBatch batch;
                Data::IsSpecialOfferActive().SetValue(false);
                Data::SpecialOfferEnd().SetValue(etc::Text{""});
                batch.Commit();
                break;
            }
            co_await engine::WaitForSecondsRealtime{1.0f};
        }
    }

    engine::RoutineHandle countdown;
};

}  // namespace KRV::Sale
