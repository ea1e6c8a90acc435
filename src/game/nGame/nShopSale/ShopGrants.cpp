// What each shop row's purchase grants. The state changes run inside the
// delivery's write batch and only change saved state; the presentations run
// after it landed and show what was granted (flights, the reward popup), or
// nothing when the screens are gone (a delivery at start-up).
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "game/Ads/AdsManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/PopupShop.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nShopSale/ShopPacks.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::Sale {

using nGame::nConfig::RewardDefinition;
using nGame::nData::PersistentData;
using nGame::nShop::IAPController;
using nGame::nShop::PendingPurchase;
using nGame::nShop::StoreConfig;

namespace {

std::vector<RewardDefinition> Rewards(const PendingPurchase& p, const StoreConfig& sold) {
    return PurchaseRewards(p, sold);
}

// Runs in the state half of a grant. The multiplier was fixed in the purchase itself, so ending
// the coupon before the rewards are collected does not shrink them. Without a manager the coupon's
// end is set to the present time, and only if the purchase was really multiplied.
void SpendCoupon(const PendingPurchase& p) {
    if (!p.useCoupon) return;
    if (SaleManager* sale = SaleManager::Instance())
        sale->UseCoupon(p.storeId);
    else if (p.multiplier > 1)  // no manager (a start-up delivery in a test): the coupon is spent all the same
        PersistentData::GiftCouponEnd().SetValue(PersistentData::TimeText(etc::DateTimeText::UtcNow()));
}

// The last argument of parse turns exceptions off: broken text gives a discarded value, which is
// not an array and so ends in the check below. Entries that are not strings are skipped.
std::vector<std::string> DeliveredOnce() {
    const nlohmann::json list =
        nlohmann::json::parse(engine::PlayerPrefs::GetString(DELIVERED_ONCE_KEY, "[]"), nullptr, false);
    std::vector<std::string> out;
    if (!list.is_array()) return out;  // a damaged list reads as empty
    for (const nlohmann::json& id : list)
        if (id.is_string()) out.push_back(id.get<std::string>());
    return out;
}

// Reads the whole list, adds the id and writes it back. An id already present changes nothing, so
// delivering the same purchase twice leaves one entry. Since a damaged list reads as empty, the
// next new id replaces it.
void RememberDeliveredOnce(const std::string& storeId) {
    std::vector<std::string> list = DeliveredOnce();
    if (std::find(list.begin(), list.end(), storeId) != list.end()) return;
    list.push_back(storeId);
    engine::PlayerPrefs::SetString(DELIVERED_ONCE_KEY, nlohmann::json(list).dump());
}

void RefreshPagedShop() {
    if (PopupShop* shop = PopupShop::gInstance()) shop->Refresh();
}

// Touches saved state only, as a state change must; the running ads manager and the shop rows are
// brought up to date by ShowAdsRemoved afterwards.
void RemoveAds() {
    engine::PlayerPrefs::SetInt("Ads_Enable", 1);
}

}  // namespace

// When the purchase names another catalogue entry and it exists, the rewards come from that entry;
// otherwise from the one sold. Each value is then multiplied, with anything below 1 counting as 1:
// a reward of 3 gives 6 at multiplier 2 and stays 3 at multiplier 0. State changes and
// presentations both use this, so what is shown matches what was granted.
std::vector<RewardDefinition> PurchaseRewards(const PendingPurchase& p, const StoreConfig& sold) {
    const StoreConfig* normal = p.entryId ? IAPController::GetConfig(p.entryId) : nullptr;
    std::vector<RewardDefinition> rewards =
        nGame::nConfig::RewardDefinitionExtension::StoreConfigToRewards(normal ? *normal : sold);
    for (RewardDefinition& r : rewards)
        r.value *= std::max(1, p.multiplier);
    return rewards;
}

// The presentation half of removing ads. Each screen or manager may be absent and is then skipped,
// so it can also run at start-up.
void ShowAdsRemoved() {
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) {
        ads->AdsEnable = false;
        ads->HideBanner();
    }
    if (PopupShopOld* shop = PopupShopOld::gInstance())
        for (ShopPack_RemoveAds* row : shop->GetGameObject()->GetComponentsInChildren<ShopPack_RemoveAds>(true))
            row->Refresh();
    RefreshPagedShop();
}

// The list is read from the saved state on each call, so a purchase counts as soon as it is
// remembered. A direct match on the store id needs no controller; without one, only the check by
// catalogue id is lost.
bool IsDeliveredOnce(const StoreConfig& entry) {
    IAPController* iap = IAPController::m_Instance();
    for (const std::string& storeId : DeliveredOnce()) {
        if (storeId == entry.store_id) return true;
        // Bought under the other price list: the same catalogue id.
        const StoreConfig* bought = iap ? iap->GetConfig(storeId) : nullptr;
        if (bought && bought->id == entry.id) return true;
    }
    return false;
}

// Ties each grant name to a pair of functions, first the state change and then the presentation.
// None of them captures anything: all they know comes from the purchase and the entry sold, which
// is why a delivery does not depend on the screen that started it.
void RegisterShopGrants() {
    IAPController::RegisterGrant(
        GRANT_SHOP_COIN,
        {[](const PendingPurchase& p, const StoreConfig& sold) {
             SpendCoupon(p);
             // The row sells coins only: its first count is the amount.
             const int coins = sold.count.empty() ? 0 : sold.count.front() * std::max(1, p.multiplier);
             // An empty count list grants 0 coins; a first count of 500 at multiplier 2 grants
             // 1000. Unlike PurchaseRewards, this reads the sold entry alone and ignores
             // p.entryId.
             PersistentData::CollectRewards(std::vector<RewardDefinition>{{nGame::nConfig::TypeReward::coin, coins}},
                                            "store_" + p.storeId);
         },
         [](const PendingPurchase& p, const StoreConfig& sold) {
             auto* coins = nUI::nButtonCoin::CoinController::gInstance();
             PopupShopOld* shop = PopupShopOld::gInstance();
             // Coins fly only from the row that was bought, and only while the old shop is
             // showing. The purchase event below is outside these conditions and is sent either
             // way.
             if (coins && shop && shop->IsShow())
                 for (ShopPack_Coin* row : shop->GetGameObject()->GetComponentsInChildren<ShopPack_Coin>(true))
                     if (row->storeConfig.store_id == p.storeId && row->btnBuy)
                         coins->FlyCoinVfx2(0, row->btnBuy->GetTransform()->Position(), coins->GetCoinBtn());
             Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
         }});
    IAPController::RegisterGrant(GRANT_SHOP_LARGE,
                                 {[](const PendingPurchase& p, const StoreConfig& sold) {
                                      SpendCoupon(p);
                                      PersistentData::CollectRewards(Rewards(p, sold), "store_" + p.storeId);
                                      // The offer is closed in the same state change that grants
                                      // its rewards, so it cannot be saved as granted and still
                                      // running.
                                      if (p.isSpecialOffer) {
                                          PersistentData::IsSpecialOfferActive().SetValue(false);
                                          PersistentData::SpecialOfferEnd().SetValue(etc::Text{""});
                                      }
                                  },
                                  [](const PendingPurchase& p, const StoreConfig& sold) {
                                      // The rewards are worked out again from the same purchase
                                      // and entry, since nothing is passed from the state change
                                      // to the presentation.
                                      nUI::PopupManager::ShowPopupRewardGranted(Rewards(p, sold), "store_" + p.storeId);
                                      Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
                                  }});
    // Leaves the coupon alone and opens no reward popup, though the purchase's multiplier still
    // applies through Rewards.
    IAPController::RegisterGrant(GRANT_SHOP_ITEM,
                                 {[](const PendingPurchase& p, const StoreConfig& sold) {
                                      PersistentData::CollectRewards(Rewards(p, sold), "store_" + p.storeId);
                                  },
                                  [](const PendingPurchase& p, const StoreConfig& sold) {
                                      Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
                                      if (SaleManager* sale = SaleManager::Instance()) sale->RefreshShop();
                                  }});
    // The starter pack and the bundles sell once: the delivered list lands with the grant.
    IAPController::RegisterGrant(GRANT_SHOP_ITEM_ONCE,
                                 {[](const PendingPurchase& p, const StoreConfig& sold) {
                                      SpendCoupon(p);
                                      PersistentData::CollectRewards(Rewards(p, sold), "store_" + p.storeId);
                                      RememberDeliveredOnce(p.storeId);
                                  },
                                  [](const PendingPurchase& p, const StoreConfig& sold) {
                                      nUI::PopupManager::ShowPopupRewardGranted(Rewards(p, sold), "store_" + p.storeId);
                                      // Comes after the state change, so a shop that reads the
                                      // delivered list again finds this purchase in it.
                                      RefreshPagedShop();
                                      Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
                                      if (SaleManager* sale = SaleManager::Instance()) sale->RefreshShop();
                                  }});
    // Grants no items, so neither the rewards nor the coupon are involved.
    IAPController::RegisterGrant(GRANT_REMOVE_ADS, {[](const PendingPurchase&, const StoreConfig&) { RemoveAds(); },
                                                    [](const PendingPurchase& p, const StoreConfig& sold) {
                                                        ShowAdsRemoved();
                                                        Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId,
                                                                                                            sold.price);
                                                    }});
    // Joins both kinds: the ads mark and the rewards are saved in one state change. The
    // presentation only updates the ads side and sends the event.
    IAPController::RegisterGrant(GRANT_REMOVE_ADS_BUNDLE,
                                 {[](const PendingPurchase& p, const StoreConfig& sold) {
                                      RemoveAds();
                                      PersistentData::CollectRewards(Rewards(p, sold), "store_" + p.storeId);
                                  },
                                  [](const PendingPurchase& p, const StoreConfig& sold) {
                                      ShowAdsRemoved();
                                      Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
                                  }});
}

}  // namespace KRV::Sale
