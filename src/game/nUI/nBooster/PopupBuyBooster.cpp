/*
 * Sells boosters for coins or for a rewarded video. Show copies the configuration and fills the
 * widgets, and both click handlers then work from that stored state. Either way the goods go
 * through FlyAndGrant, which leaves the granting to the HUD's flying icons when there is a HUD.
 * Coins are taken before the icons start, while the daily video count rises only in the reward
 * callback.
 */
#include "game/nUI/nBooster/PopupBuyBooster.h"

#include <vector>

#include "game/Ads/AdsManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBooster/BoosterLook.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nBooster {

using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;

namespace {
// Flies `amount` icons to the booster's button; each landing grants one under the placement.
void FlyAndGrant(TypeBooster type, int amount, engine::Vector3 from, int price) {
    auto grant = [type, price] {
        std::vector<nGame::nConfig::RewardDefinition> rewards{
            {nGame::nConfig::RewardDefinitionExtension::ToReward(type), 1}};
        PersistentData::CollectRewards(rewards, "buy_booster", price);
    };
    // With a HUD, the grants wait for the landings. Without one there is nothing to fly to, so the
    // loop grants at once: an amount of 3 makes three grants of one.
    if (UIIngame* hud = UIIngame::Instance()) {
        hud->FlyItem(type, amount, from, grant);
        return;
    }
    for (int i = 0; i < amount; ++i)
        grant();
}
}  // namespace

// Returns the popup even when Show has declined the booster, so a non-null result does not prove
// that it is visible.
PopupBuyBooster* PopupBuyBooster::Open(TypeBooster type) {
    PopupBuyBooster* popup = nSetting::PopupWidgets::Obtain<PopupBuyBooster>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->Show(type);
    return popup;
}

void PopupBuyBooster::Show(TypeBooster type) {
    const nGame::nConfig::BoosterConfig* found = nGame::nConfig::GameAllConfig::Instance().GetBooster(type);
    if (!found || !found->isAvailable) return;
    config = *found;
    SShow();
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = BoosterLook::Picture(config);
    if (engine::Label* t = txtCost.Get()) t->SetText(std::to_string(config.cost));
    BoosterLook::FitText(txtContent.Get(), nLocalization::LocalizationController::GetText(config.description),
                         CONTENT_FONT_SIZE);
    if (engine::Label* t = txtTitle.Get()) t->SetText(nLocalization::LocalizationController::GetText(config.name));
    typeBooster = type;
    const auto& monet = nGame::nRemoteConfig::RemoteConfigControl::monetData;
    // The saved level counts from zero, hence the + 1: with reward_booster_lv at 10, a saved 9
    // qualifies. The daily limit is exclusive, so a limit of 3 allows counts 0, 1 and 2.
    const bool freeAds = PersistentData::PlayingLevel().Value() + 1 >= monet.reward_booster_lv &&
                         PersistentData::CountRewardBoosterDaily().Value() < monet.reward_booster_daily;
    if (engine::GameObject* ads = btnFreeAds.Get()) ads->SetActive(freeAds);
    if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->ShowButtonCoin();
}

void PopupBuyBooster::OnClickGetIt() {
    if (!IsShow()) return;
    const int cost = config.cost;
    if (PersistentData::Coin().Value() < cost) {
        // The popup stays open under the shop, so the player can come back and press again.
        if (nIngame::IngameHooks::showPopupShop) nIngame::IngameHooks::showPopupShop(UIIngame::SHOP_SORTING_ORDER);
        return;
    }
    if (auto* coin = nButtonCoin::CoinController::gInstance())
        coin->SpendCoin(cost);
    else
        PersistentData::Coin().SetValue(PersistentData::Coin().Value() - cost);
    FlyAndGrant(typeBooster, BOOSTERS_PER_PURCHASE, GetTransform()->Position(), cost);
    Analytics::AppEventTracker::PushEvent_Coin(false, cost, "booster");
    HHide();
    // The coin counter that Show brought up is hidden again only while the HUD is showing.
    if (UIIngame* hud = UIIngame::Instance(); hud && hud->IsShow())
        if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->HideButtonCoin();
}

void PopupBuyBooster::OnClickAds() {
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (!ads || !IsShow()) return;
    // The video may outlast the popup, so the callback keeps a checked reference and its own copy
    // of the type. The booster is granted and counted even if the popup is gone; only the starting
    // point of the flight falls back to a default vector.
    engine::Ref<PopupBuyBooster> self = this;
    const TypeBooster type = typeBooster;
    ads->ShowRewardVideo(
        [self, type] {
            const engine::Vector3 from = self ? self->GetTransform()->Position() : engine::Vector3{};
            FlyAndGrant(type, 1, from, 0);
            PersistentData::CountRewardBoosterDaily().SetValue(PersistentData::CountRewardBoosterDaily().Value() + 1);
            if (self) self->HHide();
        },
        nullptr, "BuyBooster");
}

}  // namespace nUI::nBooster
