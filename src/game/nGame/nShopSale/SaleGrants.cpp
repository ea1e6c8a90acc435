/*
 * Supplies the effects of four sale purchases as pairs of callbacks handed to IAPController. The
 * first callback of a pair changes saved state: it credits rewards and moves or ends the sale. The
 * second only presents the result, with flying coins, a hidden popup, a road animation or an
 * analytics event. Both work from the same PendingPurchase, so what is shown matches what was
 * credited. Popups and config are looked up when a callback runs, so registration needs none of
 * them to exist.
 */
#include "game/nGame/nShopSale/SaleGrants.h"

#include <algorithm>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "game/Ads/AdsManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/PopupEndlessSale.h"
#include "game/nGame/nShopSale/PopupPiggyBank.h"
#include "game/nGame/nShopSale/PopupRemoveAds.h"
#include "game/nGame/nShopSale/PopupSpecialOffer.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"
#include "game/nGame/nShopSale/ShopPacks.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::Sale {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nGame::nShop::IAPController;
using nGame::nShop::PendingPurchase;
using nGame::nShop::StoreConfig;

namespace {

// Source label for CollectRewards; a storeId of "abc" gives "store_abc".
std::string Placement(const PendingPurchase& p) {
    return "store_" + p.storeId;
}

// Only coin entries count, so other rewards in a bundle add nothing to the flying amount. A list
// without coins gives 0, which FlyFromBuyButton treats as nothing to play.
int Coins(const std::vector<RewardDefinition>& rewards) {
    int coins = 0;
    for (const RewardDefinition& r : rewards)
        if (r.type == TypeReward::coin) coins += r.value;
    return coins;
}

// Coins already credited fly from the popup's buy button into the counter.
template <typename Popup>
void FlyFromBuyButton(Popup* popup, int coins) {
    auto* counter = nUI::nButtonCoin::CoinController::gInstance();
    // Leaving here skips only the effect, since the balance was changed by the grant's first
    // callback. The popup must still be showing, so callers run this before Hide.
    if (!counter || !popup || !popup->IsShow() || coins <= 0 || !popup->btnBuy) return;
    counter->FlyCoinVfx2(coins, popup->btnBuy->GetTransform()->Position(), counter->GetCoinBtn());
    counter->UpdateCoinAmount();
}

template <typename Popup>
void Hide(Popup* popup) {
    if (popup && popup->IsShow()) popup->HHide();
}

// Bounds-checked lookup: with 5 packs, indices 0 to 4 give a pack, while -1 and 5 give nullptr.
// The pointer refers into the config's own vector, so use it at once and don't store it.
const EndlessSalePack* PackAt(int index) {
    SaleDataHandler* data = SaleParts::Data();
    if (!data || index < 0 || index >= static_cast<int>(data->endlessSaleConfig.packs.size())) return nullptr;
    return &data->endlessSaleConfig.packs[index];
}

void PiggyBank() {
    IAPController::RegisterGrant(
        GRANT_PIGGY_BANK,
        {[](const PendingPurchase& p, const StoreConfig&) {
             // A recorded value below 0 pays 0 and one above MAX_COIN pays MAX_COIN. The
             // presentation repeats this clamp, so change both together or the flying coins will
             // differ from the credit.
             const int coins = std::clamp(p.value, 0, PopupPiggyBank::MAX_COIN);
             PersistentData::CollectRewards(std::vector<RewardDefinition>{{TypeReward::coin, coins}}, Placement(p));
             // The payout comes from the record and not from this counter, so emptying the bank
             // cannot change the amount.
             PersistentData::CurrentPiggyCoin().SetValue(0);
             PersistentData::LastPiggyBankPurchaseTime().SetValue(
                 PersistentData::TimeText(etc::DateTimeText::UtcNow()));
         },
         [](const PendingPurchase& p, const StoreConfig& sold) {
             PopupPiggyBank* popup = PopupPiggyBank::gInstance();
             // Fly first, hide last: once the popup is hidden, FlyFromBuyButton returns without
             // playing.
             FlyFromBuyButton(popup, std::clamp(p.value, 0, PopupPiggyBank::MAX_COIN));
             Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
             Hide(popup);
         }});
}

void SpecialOffer() {
    IAPController::RegisterGrant(GRANT_SPECIAL_OFFER,
                                 {[](const PendingPurchase& p, const StoreConfig& sold) {
                                      PersistentData::CollectRewards(PurchaseRewards(p, sold), Placement(p));
                                      // The offer's flag and end time are reset along with the
                                      // payout, so a delivered offer does not stay open.
                                      PersistentData::IsSpecialOfferActive().SetValue(false);
                                      PersistentData::SpecialOfferEnd().SetValue(etc::Text{""});
                                  },
                                  [](const PendingPurchase& p, const StoreConfig& sold) {
                                      PopupSpecialOffer* popup = PopupSpecialOffer::gInstance();
                                      FlyFromBuyButton(popup, Coins(PurchaseRewards(p, sold)));
                                      Hide(popup);
                                      // The sale product's own price: what was paid.
                                      Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
                                  }});
}

void RemoveAdsOffer() {
    IAPController::RegisterGrant(GRANT_REMOVE_ADS_OFFER,
                                 {[](const PendingPurchase& p, const StoreConfig& sold) {
                                      // Despite the key's name, a non-zero value means ads are
                                      // removed; SaleManager::IsAdsRemoved and RemoveAdsHomeIcon
                                      // read it that way.
                                      engine::PlayerPrefs::SetInt(Ads::AdsManager::ADS_ENABLE_KEY, 1);
                                      PersistentData::CollectRewards(PurchaseRewards(p, sold), Placement(p));
                                  },
                                  [](const PendingPurchase& p, const StoreConfig& sold) {
                                      // Runs before the popup is looked up, so it does not depend
                                      // on the popup being live.
                                      ShowAdsRemoved();
                                      PopupRemoveAds* popup = PopupRemoveAds::gInstance();
                                      FlyFromBuyButton(popup, Coins(PurchaseRewards(p, sold)));
                                      Hide(popup);
                                      Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
                                  }});
}

void EndlessPack() {
    IAPController::RegisterGrant(
        GRANT_ENDLESS_PACK, {[](const PendingPurchase& p, const StoreConfig&) {
                                 // The pack at the press, even if the chain moved on since (a new window): nothing is
                                 // lost, nothing skipped.
                                 if (const EndlessSalePack* pack = PackAt(p.value))
                                     PersistentData::CollectRewards(pack->rewards, "endless_sale");
                                 // The chain advances only if it still stands at the bought pack.
                                 // Buying pack 2 at progress 2 moves it to 3; if progress has
                                 // become 0 meanwhile, pack 2 is still paid and progress stays 0.
                                 if (PersistentData::EndlessSaleProgress().Value() == p.value)
                                     PersistentData::EndlessSaleProgress().SetValue(p.value + 1);
                             },
                             [](const PendingPurchase& p, const StoreConfig&) {
                                 // Cleared ahead of the popup checks, because the early returns
                                 // below would otherwise leave the flag set.
                                 if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->isInIAP = false;
                                 PopupEndlessSale* popup = PopupEndlessSale::gInstance();
                                 if (!popup || !popup->IsShow() || popup->sales.empty() || !popup->sales.front())
                                     return;
                                 UIEndlessSaleItem* first = popup->sales.front().Get();
                                 // The road plays the take out only when it still shows that pack first.
                                 if (first->IsHide() || PersistentData::EndlessSaleProgress().Value() != p.value + 1) {
                                     // For pack 2 the animation needs a saved progress of 3 and a
                                     // visible first item; with any other progress the popup is
                                     // refreshed instead.
                                     popup->Refresh();
                                     return;
                                 }
                                 first->OnBuySuccess();
                             }});
}

}  // namespace

// SaleManager::Awake calls this; a new sale kind needs its own key and a call here.
void RegisterSaleGrants() {
    PiggyBank();
    SpecialOffer();
    RemoveAdsOffer();
    EndlessPack();
}

}  // namespace KRV::Sale
