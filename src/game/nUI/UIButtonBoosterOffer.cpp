/*
 * Offers a random unlocked booster during a level in return for watching a rewarded video.
 * SetBoosterOffer checks the level and daily limits and starts one IEOffer loop, which slides the
 * button in and out on a timer. A press asks AdsManager for the video, and its reward callback
 * leads to OnReward, which grants the booster and stores the counters that SetBoosterOffer reads
 * next time.
 */
#include "game/nUI/UIButtonBoosterOffer.h"

#include "engine/Runtime.h"
#include "engine/TweenShortcuts.h"
#include "game/Ads/AdsManager.h"
#include "game/etc/UtilityExtension.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIIngame.h"

namespace nUI {

using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;

void UIButtonBoosterOffer::Start() {
    // Starts the button at its hidden x. The later tweens move only x, so the height set here
    // stays.
    GetTransform()->SetLocalPosition({HIDDEN_X, SHOWN_Y, 0});
    if (typeBoosters.empty()) GetTypeBoosters();
}

// Appends without clearing, so it must be called only while the list is empty, as both callers
// check; otherwise types would be listed twice and drawn more often.
void UIButtonBoosterOffer::GetTypeBoosters() {
    const int playing = PersistentData::PlayingLevel().Value();
    for (const auto& b : nGame::nConfig::GameAllConfig::Instance().GetBoosters(nGame::nConfig::BoosterGroup::Ingame))
        if (b.levelUnlock <= playing) typeBoosters.push_back(b.type);
}

void UIButtonBoosterOffer::SetBoosterOffer() {
    const int playing = PersistentData::PlayingLevel().Value();
    const auto& monet = nGame::nRemoteConfig::RemoteConfigControl::monetData;
    // No new loop starts on the level where an offer was last claimed.
    if (PersistentData::CurrentBoosterOfferLevel().Value() == playing) return;
    // With reward_ingamebooster_lv at 10, a stored level of 8 is turned away and 9 passes. The
    // daily limit below works by count: at a limit of 3, a third claim closes it.
    if (playing < monet.reward_ingamebooster_lv - 1) return;
    if (PersistentData::CountRewardBoosterOfferDaily().Value() >= monet.reward_ingamebooster_daily) return;
    // Keeps a second loop from moving the same button; IEOffer clears the flag when it ends by
    // itself.
    if (running) return;
    running = true;
    StartCoroutine(IEOffer(this));
}

// Takes a Ref rather than a bare pointer because the button may be destroyed during a wait, so
// self is tested after each co_await before use. One round waits 30 seconds, slides in, stays for
// 5 and slides out; an unclaimed offer comes back about 35 seconds later with a newly drawn
// booster.
engine::Routine UIButtonBoosterOffer::IEOffer(engine::Ref<UIButtonBoosterOffer> self) {
    for (;;) {
        co_await engine::WaitForSeconds{30.0f};
        if (!self) co_return;
        if (self->typeBoosters.empty()) self->GetTypeBoosters();
        // Nothing unlocked yet: there is nothing to offer on this level.
        if (self->typeBoosters.empty()) {
            self->running = false;
            co_return;
        }
        self->typeBooster = etc::UtilityExtension::GetRandomInList(self->typeBoosters);
        if (engine::Image* icon = self->imgIconBooster.Get()) icon->sprite = UIButtonBooster::IconOf(self->typeBooster);
        engine::Tweens::LocalMoveX(self->GetTransform(), SHOWN_X, 0.5f).SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds{5.0f};
        if (!self) co_return;
        engine::Tweens::LocalMoveX(self->GetTransform(), HIDDEN_X, 0.5f).SetEase(engine::Ease::InBack);
        // A claim doesn't interrupt the wait; the loop notices it here, at the end of the round.
        if (self->isGetOffer) {
            self->running = false;
            co_return;
        }
    }
}

void UIButtonBoosterOffer::OnClick() {
    UIButton::OnClick();
    OnClickAds();
}

void UIButtonBoosterOffer::OnClickAds() {
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (!ads) return;
    // The callback may come after the button is gone; the Ref is then empty and OnReward isn't
    // called.
    engine::Ref<UIButtonBoosterOffer> self = this;
    ads->ShowRewardVideo(
        [self] {
            if (self) self->OnReward();
        },
        nullptr, "booster_offer");
}

void UIButtonBoosterOffer::OnReward() {
    // The type is copied so that grant needs nothing from this button and a later draw can't
    // change what is given.
    const TypeBooster type = typeBooster;
    auto grant = [type] {
        std::vector<nGame::nConfig::RewardDefinition> rewards{
            {nGame::nConfig::RewardDefinitionExtension::ToReward(type), 1}};
        PersistentData::CollectRewards(rewards, "booster_offer");
    };
    // With a HUD, the grant is handed to the flying item; without one, it runs at once.
    if (UIIngame* hud = UIIngame::Instance())
        hud->FlyItem(type, 1, GetTransform()->Position(), grant);
    else
        grant();
    isGetOffer = true;
    PersistentData::CountRewardBoosterOfferDaily().SetValue(PersistentData::CountRewardBoosterOfferDaily().Value() + 1);
    // Storing the level is what makes SetBoosterOffer refuse another offer on it.
    PersistentData::CurrentBoosterOfferLevel().SetValue(PersistentData::PlayingLevel().Value());
    engine::Tweens::LocalMoveX(GetTransform(), HIDDEN_X, 0.5f).SetEase(engine::Ease::InBack);
}

// Icon and badge ignore raycasts, so presses reach the frame on the root, which carries the button
// component. The icon gets no sprite here; IEOffer sets it before each slide in.
UIButtonBoosterOffer* UIButtonBoosterOffer::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("BoosterOffer", parent);
    root->GetRectTransform()->sizeDelta = {190, 190};
    auto* frame = root->AddComponent<engine::Image>();
    frame->sprite = "ui/booster_button";
    engine::GameObject* iconGo = engine::GameObject::CreateUI("IconBooster", root);
    iconGo->GetRectTransform()->sizeDelta = {110, 110};
    auto* icon = iconGo->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    // The video badge: watching one gives the booster.
    engine::GameObject* badge = engine::GameObject::CreateUI("Video", root);
    badge->GetRectTransform()->sizeDelta = {64, 64};
    badge->GetRectTransform()->anchoredPosition = {60, -60};
    auto* play = badge->AddComponent<engine::Image>();
    play->sprite = "ui/icon_play";
    play->raycastTarget = false;

    engine::ConstructionScope scope;
    auto* offer = root->AddComponent<UIButtonBoosterOffer>();
    offer->imgIconBooster = icon;
    return offer;
}

}  // namespace nUI
