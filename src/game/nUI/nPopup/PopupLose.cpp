/*
 * Shows the popup for a lost level or a retry request and carries out the player's choice. Show
 * takes a reason id and starts CoShow, which opens the window and sets buttons, price and offers
 * for that reason. The player then revives for coins or a video, gives up, retries or closes. Ids
 * below REASON_RETRY are losses; REASON_RETRY gets its own layout and sends no lose event. The
 * isLose and isLoseShow flags live in GameLogic, and Revive must clear them for play to go on.
 * Once leaving is set, further choices are ignored.
 */
#include "game/nUI/nPopup/PopupLose.h"

#include <chrono>
#include <cmath>

#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/DateTime.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nPopup/PopupWin.h"
#include "game/nUI/nPopup/WindowBands.h"

namespace nUI::nPopup {

using Analytics::Feature_LEVEL_STATUS;
using nGame::nController::GameLogic;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nLocalization::LocalizationController;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
// Every id beyond 2 gets the ice text; CoShow asks only for ids below REASON_RETRY.
const char* ContentKey(int loseID) {
    switch (loseID) {
        case 0:
            return "LOSE_FULL_SLOT";
        case 1:
            return "LOSE_BOMB";
        case 2:
            return "LOSE_SHUTTER";
        default:
            return "LOSE_ICE";
    }
}
void DefuseExplodedBombs(nGame::nLevel::Level* level) {
    if (!level) return;
    for (auto& ref : level->screwBombExploded) {
        nGame::nGameComponent::Screw* screw = ref.Get();
        if (!screw) continue;
        screw->DeleteBomb();
        // The blast hid the screw's head; the bomb's own body is on its way out.
        engine::Transform* t = screw->GetTransform();
        // Children already being destroyed are passed over, since the dying bomb can still be in
        // the list. The first one left is taken as the head and shown, and the rest keep their
        // state.
        for (int i = 0; i < t->ChildCount(); ++i) {
            engine::GameObject* child = t->GetChild(i)->GetGameObject();
            if (child->IsDestroying()) continue;
            child->SetActive(true);
            break;
        }
    }
    // Defused for good: a later revive must not find them again.
    level->screwBombExploded.clear();
}
}  // namespace

// The price climbs with each revive already made: with a base of 100 and an increase of 50, the
// first costs 100 and the third, at loseCount 2, costs 200. An id outside 0 to 3 costs 0.
int PopupLose::PriceOf(int loseID, int loseCount) {
    const auto& revive = RemoteConfigControl::reviveData;
    int base = 0;
    switch (loseID) {
        case 0:
            base = revive.base_revive_full_slots;
            break;
        case 1:
            base = revive.base_revive_bomb;
            break;
        case 2:
            base = revive.base_revive_shutter;
            break;
        case 3:
            base = revive.base_revive_ice;
            break;
        default:
            return 0;
    }
    return base + loseCount * revive.revive_increase;
}

// Applies only to reason 0 on a level with a time counter that has reached zero. Without a HUD the
// answer is false.
bool PopupLose::IsTimeOut(int loseID) {
    UIIngame* hud = UIIngame::Instance();
    return loseID == 0 && hud && hud->isTimeCounterLevel && hud->timeCounter <= 0;
}

void PopupLose::Show(int id) {
    // The first loss stands: a loss while this popup opens or shows changes nothing.
    if (IsBusy() || leaving) return;
    GameLogic* logic = GameLogic::gInstance();
    if (logic && logic->isLoseShow) return;
    SetActive(goContent1, true);
    SetActive(goContent2, false);
    step = 0;
    // Set at once, not after the opening delay, so the level already counts as lost while the
    // popup waits. A retry request leaves the flag alone.
    if (id != REASON_RETRY && logic) logic->isLose = true;
    opening = true;
    StartCoroutine(CoShow(id));
}

engine::Routine PopupLose::CoShow(int id) {
    if (id != REASON_RETRY) co_await engine::WaitForSeconds{OPEN_DELAY};
    GameLogic* logic = GameLogic::gInstance();
    // The flag may have been set during the delay, so it is tested again. This way out must reset
    // opening too, or it would stay true.
    if (logic && logic->isLoseShow) {
        opening = false;
        co_return;
    }
    PopupUI<PopupLose>::SShow();
    PopupParts::Pop(PopupParts::WindowOf(*this));
    opening = false;

    const auto& monet = RemoteConfigControl::monetData;
    const bool video = PersistentData::PlayingLevel().Value() + 1 >= monet.reward_revive_lv &&
                       PersistentData::CountRewardHeartDaily().Value() < monet.reward_revive_daily;
    SetActive(btnReviveAds, video);
    SetActive(btnKeepPlaying, true);
    SetActive(btnGiveUp, id != REASON_RETRY);
    SetActive(btnRetry, false);
    SetActive(btnKeepStreak, false);
    loseID = id;
    if (logic) logic->isLoseShow = true;

    for (auto& icon : arIcons)
        SetActive(icon, false);
    nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
    int remaining = 0;
    if (id < REASON_RETRY) {
        if (id < static_cast<int>(arIcons.size())) SetActive(arIcons[id], true);
        // The share of the level's screws that are in the bar, as a whole percentage cut and not
        // rounded: 5 of 40 gives 12.5 and is sent as 12. The emptiness test above prevents a
        // division by zero.
        if (level && !level->GetScrew().empty())
            remaining = static_cast<int>(static_cast<float>(level->countScrewInBar) /
                                         static_cast<float>(level->GetScrew().size()) * 100.0f);
    }

    if (txtTitle) txtTitle->SetText(LocalizationController::GetText(id == 0 ? "OUT_OF_SPACE" : "KEEP_PLAYING"));
    if (id < REASON_RETRY) {
        if (txtContent) txtContent->SetText(LocalizationController::GetText(ContentKey(id)));
        // Fixed when the popup opens, so the amount shown is the amount OnClickKeepPlaying checks
        // and charges.
        cost = PriceOf(id, loseCount);
        // The analytics reasons are numbered one above the ids used here, so reason 0 is sent as
        // 1.
        Analytics::AppEventTracker::PushEvent_LevelStatusEnd(
            Feature_LEVEL_STATUS::RESULT::_lose, static_cast<Feature_LEVEL_STATUS::LOSE_REASON>(id + 1), remaining,
            LevelEndHooks::TimePlay(), logic ? logic->numBoosterDrill : 0, logic ? logic->numBoosterMagnet : 0,
            logic ? logic->numBoosterHammer : 0, logic ? logic->numBoosterExtraBox : 0);
    } else {
        SetActive(goContent1, false);
        SetActive(goContent2, true);
        SetActive(btnReviveAds, false);
        SetActive(btnKeepPlaying, false);
        SetActive(btnRetry, true);
        SetActive(btnKeepStreak, true);
    }

    if (txtCost) txtCost->SetText(std::to_string(cost));
    const bool hard = level && level->isLevelHard;
    const bool offer = PersistentData::IsSpecialOfferActive().Value();
    SetActive(goIAPOffer, hard || offer);
    SetActive(goSpecialOffer, offer);
    SetActive(goKeepUpOffer, hard);
    StartCoroutine(CoSpecialOfferCounter());
    SetPageOffer();

    // No revive when it could not help: the row is as long as it gets, or the level's time is up.
    auto* row = nGame::nGameComponent::HoleSlotParent::gInstance();
    // Must follow the button setup above, which it overrides. Giving up stays available, so the
    // player is not left without a way out.
    if (id < REASON_RETRY && ((row && static_cast<int>(row->slots.size()) > MAX_SLOTS_FOR_REVIVE) || IsTimeOut(id))) {
        SetActive(btnReviveAds, false);
        SetActive(btnKeepPlaying, false);
        SetActive(btnGiveUp, true);
    }
    WindowBands::ApplyTo(PopupParts::WindowOf(*this));
    GameLog::Log("Show Lose");
}

// Hides one page from the front for each offer that is not running. With neither running in a
// strip of three, n is 2, pages 0 and 1 go, and the strip itself is hidden because only one page
// is left.
void PopupLose::SetPageOffer() {
    engine::Transform* pages = pageOffer.Get();
    if (!pages) return;
    nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
    const bool hard = level && level->isLevelHard;
    const int n = (PersistentData::IsSpecialOfferActive().Value() ? 0 : 1) + (hard ? 0 : 1);
    for (int i = 0; i < n && i < pages->ChildCount(); ++i)
        pages->GetChild(i)->GetGameObject()->SetActive(false);
    if (pages->ChildCount() == n + 1) pages->GetGameObject()->SetActive(false);
}

// Seconds until the stored time, negative once it has passed; an empty text gives 0. Under the
// default rounding, 2.5 becomes 2 and 3.5 becomes 4.
int PopupLose::CountTime(const std::string& dateTime) {
    if (dateTime.empty()) return 0;
    const auto left = PersistentData::GetTime(dateTime) - etc::DateTimeText::UtcNow();
    // Halves go to the even second, as the default rounding does.
    return static_cast<int>(std::nearbyint(std::chrono::duration<double>(left).count()));
}

// Waits in real time, so a paused or slowed game clock does not hold up the countdown. When the
// offer runs out, clearing its flag also ends the loop, whose condition reads it.
engine::Routine PopupLose::CoSpecialOfferCounter() {
    while (PersistentData::IsSpecialOfferActive().Value()) {
        if (txtSpecialOfferTime)
            txtSpecialOfferTime->SetText(
                etc::Utility::ConvertTime(CountTime(PersistentData::SpecialOfferEnd().Value().value_or(""))));
        co_await engine::WaitForSecondsRealtime{1.0f};
        if (!PersistentData::IsSpecialOfferInProgress()) {
            PersistentData::IsSpecialOfferActive().SetValue(false);
            PersistentData::SpecialOfferEnd().SetValue(std::string{});
            SetActive(goSpecialOffer, false);
        }
    }
}

void PopupLose::OnClickKeepPlaying() {
    if (!IsShow() || leaving || loseID >= REASON_RETRY) return;
    // Too few coins lead to the shop and leave the popup open, so the player can press again after
    // buying.
    if (PersistentData::Coin().Value() < cost) {
        LevelEndHooks::ShowPopupShop(SHOP_PAGE);
        return;
    }
    // Copied before Revive changes the popup's state, so the same amount is charged and reported.
    const int price = cost;
    Revive();
    if (nButtonCoin::CoinController* coin = nButtonCoin::CoinController::gInstance())
        coin->SpendCoin(price);
    else
        PersistentData::Coin().SetValue(PersistentData::Coin().Value() - price);
    Analytics::AppEventTracker::PushEvent_Coin(false, price, "keep_playing");
}

void PopupLose::OnClickAdsRevive() {
    if (!IsShow() || leaving || loseID >= REASON_RETRY) return;
    // The video may outlast this popup, so the callback holds a Ref and tests it before use.
    engine::Ref<PopupLose> self = this;
    auto onReward = [self] {
        // A video that pays after the player gave up (or revived) pays nothing.
        PopupLose* p = self.Get();
        if (p && p->IsShow() && !p->leaving) p->Revive();
    };
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->ShowRewardVideo(onReward, nullptr, "revive");
}

// Undoes the cause of the loss, then hands the level back to play. Reason 0 adds one slot, or two
// for a blended user, and also clears exploded bombs. Charging coins is left to the caller.
void PopupLose::Revive() {
    nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
    switch (loseID) {
        case 0:
            if (auto* row = nGame::nGameComponent::HoleSlotParent::gInstance()) {
                row->InitNewSlot();
                if (PopupWin::IsBlendedUser()) row->InitNewSlot();
            }
            DefuseExplodedBombs(level);
            break;
        case 1:
            DefuseExplodedBombs(level);
            break;
        case 2:
            if (level)
                for (auto& s : level->GetScrew())
                    if (s && s->isShutter) s->DeleteShutter();
            break;
        case 3:
            if (level)
                for (auto& s : level->GetScrew())
                    if (s && s->isIce) s->DeleteIce();
            break;
        default:
            break;
    }
    if (loseID >= 0 && loseID < REASON_RETRY)
        Analytics::AppEventTracker::PushEvent_LevelStatusRevive(
            static_cast<Feature_LEVEL_STATUS::REVIVE_REASON>(loseID + 1), Feature_LEVEL_STATUS::REVIVE_TYPE::_coin);
    // Makes the next revive dearer through PriceOf.
    ++loseCount;
    if (GameLogic* logic = GameLogic::gInstance()) {
        logic->isLose = false;
        logic->isPause = false;
        logic->isLoseShow = false;
    }
    // Ends the offer countdown, which would otherwise run on behind the hidden popup.
    StopAllCoroutines();
    HHide();
}

// With event progress at stake, the first press shows the warning and raises step, and the second
// one leaves. On the special level, or with nothing at stake, the first press leaves.
void PopupLose::OnClickGiveUp() {
    if (leaving) return;
    if (step > 0 || nGame::nController::LevelManager::IsSpecialLevel(-1) || !LevelEndHooks::IsHaveLoseEvent()) {
        // Set before the ad starts, so a press during it can't take a second life.
        leaving = true;
        engine::Ref<PopupLose> self = this;
        auto leave = [self] {
            if (auto* live = nGame::nController::LiveController::gInstance()) live->DecreaseLive(true);
            if (self) self->HHide();
        };
        if (Ads::AdsManager* ads = Ads::AdsManager::Instance())
            ads->ShowInterstitial(leave, "Lose");
        else
            leave();
        return;
    }
    SetActive(goContent1, false);
    SetActive(goContent2, true);
    if (txtTitle) txtTitle->SetText(LocalizationController::GetText("CONTINUE?"));
    ++step;
}

// On a loss, closing equals giving up, warning included. On a retry request it only dismisses the
// popup and does not touch the lives.
void PopupLose::OnClickClose() {
    if (leaving) return;
    if (loseID < REASON_RETRY) {
        OnClickGiveUp();
        return;
    }
    if (GameLogic* logic = GameLogic::gInstance()) logic->isLoseShow = false;
    StopAllCoroutines();
    HHide();
}

void PopupLose::OnClickRetry() {
    if (leaving) return;
    leaving = true;
    // Taken before the life is spent, because the popup may no longer exist when that call
    // returns.
    engine::Ref<PopupLose> self = this;
    if (auto* live = nGame::nController::LiveController::gInstance()) live->DecreaseLive(true);
    // Outside a frame the reload happens at once and takes this popup with it.
    if (self) self->HHide();
}

}  // namespace nUI::nPopup
