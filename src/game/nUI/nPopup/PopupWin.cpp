/*
 * Runs the end of a won level: showing the popup records the win, moves the saved level on and
 * sets up the reward display, and a claim then pays coins and reloads the scene. SShow does the
 * one-time bookkeeping, after which Update keeps re-reading the sweeping arrow until a claim stops
 * it. Both claim buttons end in Pay, directly or through an ad callback, and Pay starts NextLevel.
 * The flags won and paid only go from false to true and guard steps that must not repeat, while
 * clicked, isStop and waitingVideo can be released when a video brings no reward.
 */
#include "game/nUI/nPopup/PopupWin.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/Tracker/Tracker.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nPopup/WindowBands.h"
#include "lib/qvm/UIButtonScale.h"

namespace nUI::nPopup {

using Analytics::Feature_LEVEL_STATUS;
using nGame::nController::GameLogic;
using nGame::nData::PersistentData;
using nGame::nGameEvent::EventDispatcher;
using nGame::nRemoteConfig::RemoteConfigControl;

// Either condition is enough. SShow picks the visible multiplier scale with this test and
// CheckArrow picks the numbers with it, so both must keep using the same answer.
bool PopupWin::IsBlendedUser() {
    return PersistentData::UserType().Value() == 1 || RemoteConfigControl::monetData.id == 3;
}

// The bands are symmetric around 0 and pay more towards the centre. The comparisons are strict, so
// an edge belongs to the inner band: x = 234 gives 3 (2 when blended) and x = 77 gives 5 (3 when
// blended).
float PopupWin::MultipleAt(float x, bool blended) {
    if (x < -234 || x > 234) return blended ? 1.5f : 2.0f;
    if (x > 77 || x < -77) return blended ? 2.0f : 3.0f;
    return blended ? 3.0f : 5.0f;
}

std::string PopupWin::PiggyText(int coins) {
    return std::to_string(coins) + "/" + std::to_string(PIGGY_MAX);
}

void PopupWin::SShow() {
    // This test comes before won is set, so a show refused because the lose screen is up does not
    // use up the popup's single win.
    GameLogic* logic = GameLogic::gInstance();
    if (logic && logic->isLoseShow) return;
    // One win per popup: a second show must not report the win or advance the level again.
    if (won) return;
    won = true;
    if (animationWin) animationWin->SetEnabled(true);
    PopupUI<PopupWin>::SShow();
    PopupParts::Pop(PopupParts::WindowOf(*this));
    ResetClick();

    nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
    Analytics::AppEventTracker::PushEvent_LevelStatusEnd(
        Feature_LEVEL_STATUS::RESULT::_win, Feature_LEVEL_STATUS::LOSE_REASON::NONE, 0, LevelEndHooks::TimePlay(),
        logic ? logic->numBoosterDrill : 0, logic ? logic->numBoosterMagnet : 0, logic ? logic->numBoosterHammer : 0,
        logic ? logic->numBoosterExtraBox : 0);
    Analytics::AppEventTracker::PushEvent_AdjustWinLevel();

    // Every feature that rewards wins runs now, while the saved level still names the level just won.
    nGame::nGameEvent::EventWinGame win;
    win.levelId = PersistentData::PlayingLevel().Value();
    win.screwCount = level ? level->totalScrews : 0;
    win.barCount = level ? level->totalBars : 0;
    EventDispatcher::Raise(win);
    nGame::nGameEvent::EventMissionProgress mission;
    mission.missionType = KRV::MissionType::WinLevel;
    mission.value = 1;
    EventDispatcher::Raise(mission);
    // A hard level counts for both missions: WinLevel has already been raised above, and the same
    // event, still with value 1, goes out again as WinLevelHard.
    if (level && level->isLevelHard) {
        mission.missionType = KRV::MissionType::WinLevelHard;
        EventDispatcher::Raise(mission);
    }

    LevelEndHooks::RefreshBoatRace();
    if (engine::GameObject* streak = goWinStreak.Get()) {
        const bool active = LevelEndHooks::IsWinStreakActive();
        streak->SetActive(active);
        if (active && txtWinStreak) txtWinStreak->SetText(std::to_string(PersistentData::WinStreak().Value()));
    }

    // The saved level moves on here, not at the claim. Everything below, including the feature
    // progress and the video offer, therefore reads the next level, while the events above needed
    // the old one.
    PersistentData::PlayingLevel().SetValue(PersistentData::PlayingLevel().Value() + 1);
    if (PersistentData::IsPass343Level().Value())
        PersistentData::LevelFrom344().SetValue(PersistentData::LevelFrom344().Value() + 1);

    SetNewFeatureProgress();
    ArrowPlay();

    const int shownLevel = PersistentData::PlayingLevel().Value();
    const auto& monet = RemoteConfigControl::monetData;
    // The level compared is the one already advanced, and the daily count grows only when a video
    // pays out in OnClickClaimAds. At the daily cap both video objects are hidden and the plain
    // claim remains.
    const bool offerVideo = shownLevel >= monet.reward_endgame_lv &&
                            PersistentData::CountRewardWinDaily().Value() < monet.reward_endgame_daily;
    if (goGacha) goGacha->SetActive(offerVideo);
    if (goClaimAd) goClaimAd->SetActive(offerVideo);

    StartCoroutine(CoSetCoinPiggyBank());

    GameLog::Log("PLAY WIN");
    nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::WIN);
    Analytics::AdjustEventTracking::OnWinLevel(shownLevel);

    const bool blended = IsBlendedUser();
    if (goMultiBlended) goMultiBlended->SetActive(blended);
    if (goMultiAds) goMultiAds->SetActive(!blended);
    // Fills the reward label before the first Update. ArrowPlay has just put the arrow at -380, so
    // with winReward 20 the label starts at 40, or 30 for a blended user.
    CheckArrow();
    WindowBands::ApplyTo(PopupParts::WindowOf(*this));

    Analytics::USER_PROPERTIES property;
    property.user_properties = Analytics::USER_PROPERTIES_TYPE::unlock_level;
    property.value = std::to_string(shownLevel);
    Analytics::Tracker::SetUserProperties(property);
}

void PopupWin::ResetClick() {
    clicked = false;
    // Once a claim has paid the buttons stay dead: the next level is on its way.
    if (paid) return;
    // The listeners hold a Ref and test it before use instead of relying on a bare this. Clearing
    // the old listeners first matters because this method runs again after a failed video or a
    // resume, and a press would otherwise fire several times.
    engine::Ref<PopupWin> self = this;
    if (lib::qvm::UIButton* b = btnCompleted.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->OnclickCompleted();
        });
    }
    if (lib::qvm::UIButton* b = btnClaimAds.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->OnClickClaimAds();
        });
    }
}

// The entrance Animator is switched off before the button scale effects start, so it is no longer
// running alongside them.
void PopupWin::AnimComplete() {
    if (animationWin) animationWin->SetEnabled(false);
    for (lib::qvm::UIButton* b : {btnCompleted.Get(), btnClaimAds.Get()})
        if (b)
            if (auto* scale = b->GetGameObject()->GetComponent<lib::qvm::UIButtonScale>()) scale->Scale();
}

void PopupWin::Update() {
    if (IsShow() && !isStop) CheckArrow();
    // A video closed before it paid leaves the claim waiting; take presses again.
    if (clicked && isClickReward && waitingVideo && !paid) {
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        // HasPendingReward covers the gap between the video closing and its reward arriving.
        // Re-arming during that gap would let the arrow move and change multiple before onReward
        // uses it.
        if (!ads || (!ads->isAdsShowing && !Ads::AdsManager::HasPendingReward())) {
            waitingVideo = false;
            isStop = false;
            ResetClick();
        }
    }
}

// Derives multiple from the arrow's current position, so the value paid is the last one read here.
// The label truncates to whole coins just as the claim does, so the shown and paid amounts agree:
// 1.5 times 25 would be 37 in both places.
void PopupWin::CheckArrow() {
    engine::GameObject* arrow = goArrow.Get();
    if (!arrow) return;
    multiple = MultipleAt(arrow->GetTransform()->LocalPosition().x, IsBlendedUser());
    if (txtRewardAds) txtRewardAds->SetText(std::to_string(static_cast<int>(multiple * winReward)));
}

void PopupWin::ArrowPlay() {
    engine::GameObject* arrow = goArrow.Get();
    if (!arrow) return;
    // One sweep takes 1.5 s and Yoyo plays it backwards next, so a full round trip takes 3 s.
    // InOutSine moves slowest at the ends, where the multiplier is lowest, and fastest through the
    // centre. With -1 loops the tween has no end of its own, so the handle is kept for NextLevel
    // to kill.
    engine::Transform* t = arrow->GetTransform();
    t->SetLocalPosition({ARROW_START_X, ARROW_Y, 0});
    tween = engine::Tweens::LocalMoveX(t, ARROW_END_X, ARROW_SWEEP_SECONDS)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void PopupWin::SetNewFeatureProgress() {
    const auto& config = nGame::nConfig::GameAllConfig::Instance();
    const int level = PersistentData::PlayingLevel().Value();
    // Fallback range for the Swap feature, used when the config has no other feature coming up.
    // Both variants span 50 levels: 350 to 400, or 7 to 57 past the saved LevelOver343.
    int start = 350, end = 400;
    if (PersistentData::IsPass343Level().Value()) {
        start = PersistentData::LevelOver343().Value() + 7;
        end = PersistentData::LevelOver343().Value() + 57;
    }
    int progress = 0, span = 1;
    const nGame::nConfig::FeatureConfig* next = config.GetNextFeature(progress, span);
    float fraction = 0;
    std::string icon;
    bool shown = true;
    if (next && next->feature != nGame::nConfig::TypeFeature::Swap) {
        icon = next->spriteSmall;
        // A span of zero or less gives an empty bar instead of a division by zero.
        fraction = span > 0 ? static_cast<float>(progress) / static_cast<float>(span) : 0.0f;
    } else if (level <= start || level > end) {
        shown = false;
    } else {
        if (const auto* swap = config.GetFeatureConfig(nGame::nConfig::TypeFeature::Swap)) icon = swap->spriteSmall;
        // Level 375 in the default range gives (375 - 350) / 50 = 0.5. The start level itself is
        // hidden by the branch above, and the end level shows a full bar.
        fraction = static_cast<float>(level - start) / static_cast<float>(end - start);
    }
    if (goFeatureProgress) goFeatureProgress->SetActive(shown);
    if (engine::Image* image = iconFeatureProgress.Get()) {
        image->sprite = icon;
        image->GetGameObject()->SetActive(!icon.empty());
    }
    engine::Image* fill = fillFeatureProgress.Get();
    if (!fill) return;
    fill->SetFillAmount(0);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // The fraction is passed both as target and as duration, so the bar fills at a constant
    // average rate: half a bar takes 0.5 s and a full one 1 s.
    engine::Tweens::FillAmount(fill, fraction, fraction).SetDelay(FEATURE_FILL_DELAY);
}

// Shows the stored state before any claim, with the Animator object visible and the skeleton
// hidden; FlyCoinPiggyBank later swaps the two. It never suspends, so all of it happens in one go.
engine::Routine PopupWin::CoSetCoinPiggyBank() {
    const bool active = PersistentData::IsPiggyBankActive();
    if (goPiggyBank) goPiggyBank->SetActive(active);
    if (!active) co_return;
    if (piggySkeleton) piggySkeleton->GetGameObject()->SetActive(false);
    const int coins = PersistentData::CurrentPiggyCoin().Value();
    const float f = static_cast<float>(coins) / PIGGY_MAX;
    if (animPiggyBank) {
        animPiggyBank->GetGameObject()->SetActive(true);
        // The idle animation runs only from half full, which is 600 of 1200 coins.
        animPiggyBank->SetEnabled(f >= 0.5f);
    }
    if (fillPiggyBank) fillPiggyBank->SetFillAmount(f);
    if (txtPiggyBank)
        txtPiggyBank->SetText(coins == PIGGY_MAX ? nLocalization::LocalizationController::GetText("FULL")
                                                 : PiggyText(coins));
    co_return;
}

// Adds one step to the piggy bank after a claim and animates towards it. A full or inactive bank
// is left untouched.
void PopupWin::FlyCoinPiggyBank() {
    if (!PersistentData::IsPiggyBankActive()) return;
    const int before = PersistentData::CurrentPiggyCoin().Value();
    if (before >= PIGGY_MAX) return;
    const int now = before + PIGGY_STEP;
    // The new total is stored at once, and the tweens below only display it. The stored count is
    // therefore right even if the scene goes away before they finish.
    PersistentData::CurrentPiggyCoin().SetValue(now);
    if (engine::Label* text = txtPiggyBank.Get()) {
        // The new count types itself out, one character at a time.
        const std::string target = PiggyText(now);
        engine::Ref<engine::Label> label = text;
        engine::Tweens::Virtual(
            0, static_cast<float>(target.size()), PIGGY_DURATION,
            [label, target](float n) {
                // n runs from 0 to the text's length and is cut to a whole number, so for
                // "300/1200" a value of 3.7 shows "300".
                if (label) label->SetText(target.substr(0, static_cast<size_t>(n)));
            },
            text)
            .SetDelay(PIGGY_DELAY);
    }
    if (!goPiggyBank) return;
    if (engine::Image* fill = fillPiggyBank.Get())
        engine::Tweens::FillAmount(fill, static_cast<float>(now) / PIGGY_MAX, PIGGY_DURATION).SetDelay(PIGGY_DELAY);
    if (engine::SkeletonAnimation* pig = piggySkeleton.Get()) {
        pig->GetGameObject()->SetActive(true);
        pig->SetAnimation(0, "Coin_Pig", false);
    }
    if (animPiggyBank) animPiggyBank->GetGameObject()->SetActive(false);
}

// Pays the plain reward once the interstitial calls back, or immediately when there is no ads
// manager. Clearing isClickReward keeps Update and OnApplicationPause from re-arming the buttons
// while this claim is pending.
void PopupWin::OnclickCompleted() {
    if (clicked || paid) return;
    clicked = true;
    isClickReward = false;
    if (btnCompleted) claimPosition = btnCompleted->GetTransform()->Position();
    engine::Ref<PopupWin> self = this;
    auto pay = [self] {
        if (self) self->Pay(self->winReward, "win_completed", self->claimPosition);
    };
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance())
        ads->ShowInterstitial(pay, "Win");
    else
        pay();
}

void PopupWin::OnClickClaimAds() {
    // Stops Update from calling CheckArrow, which freezes multiple at the value read for this
    // press. The arrow itself keeps moving until NextLevel kills its tween.
    isStop = true;
    if (clicked || paid) return;
    clicked = true;
    isClickReward = true;
    if (btnClaimAds) claimPosition = btnClaimAds->GetTransform()->Position();
    engine::Ref<PopupWin> self = this;
    auto onReward = [self] {
        PopupWin* p = self.Get();
        // The paid test comes before the daily count, so a late callback neither pays again nor
        // uses up another of the day's videos.
        if (!p || p->paid) return;
        p->waitingVideo = false;
        PersistentData::CountRewardWinDaily().SetValue(PersistentData::CountRewardWinDaily().Value() + 1);
        p->Pay(static_cast<int>(p->multiple * static_cast<float>(p->winReward)), "win_ads", p->claimPosition);
    };
    // Undoes the press when no video can be shown: the arrow is read again and both buttons accept
    // presses, so the player can still take the plain reward.
    auto noVideo = [self] {
        PopupWin* p = self.Get();
        if (!p || p->paid) return;
        p->waitingVideo = false;
        p->isStop = false;
        p->ResetClick();
        nGame::nController::GameManager::ShowText(
            nLocalization::LocalizationController::GetText("UI_NO_ADS_AVAILABLE"));
    };
    // Set before the request, so that a callback running inside ShowRewardVideo can clear it
    // without being overwritten afterwards.
    waitingVideo = true;
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance())
        ads->ShowRewardVideo(onReward, noVideo, "WinCoin");
    else
        noVideo();
}

// The single point where both claims pay. paid is set before anything else, so nothing triggered
// from here can enter a second time.
void PopupWin::Pay(int amount, const char* placement, engine::Vector3 from) {
    if (paid) return;
    paid = true;
    if (nButtonCoin::CoinController* coin = nButtonCoin::CoinController::gInstance()) {
        coin->FlyCoinVfx(amount, from, placement);
    } else {
        // Without a CoinController the balance is changed directly, and the EarnCoin mission is
        // raised here so the coins still count towards it.
        PersistentData::Coin().SetValue(PersistentData::Coin().Value() + amount);
        nGame::nGameEvent::EventMissionProgress earn;
        earn.missionType = KRV::MissionType::EarnCoin;
        earn.value = amount;
        EventDispatcher::Raise(earn);
    }
    FlyCoinPiggyBank();
    StartCoroutine(NextLevel());
}

void PopupWin::ShowSpecialOffer() {
    // The saved level has already advanced, so this matches right after level 20 is won. An offer
    // that is already active is left alone, which keeps its end time from being pushed back; a new
    // one ends 48 hours from now in UTC.
    if (PersistentData::PlayingLevel().Value() != SPECIAL_OFFER_LEVEL) return;
    if (RemoteConfigControl::monetData.id > 2 || PersistentData::IsSpecialOfferActive().Value()) return;
    ::GameManager::isBackShowSpecialOffer = true;
    PersistentData::IsSpecialOfferActive().SetValue(true);
    PersistentData::SpecialOfferEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours(24 * SPECIAL_OFFER_DAYS)));
}

// The offer is stored before the wait, so it is in place when the scene reloads. Loading the
// active scene by its own name restarts it, by which time PlayingLevel already holds the next
// level.
engine::Routine PopupWin::NextLevel() {
    for (lib::qvm::UIButton* b : {btnCompleted.Get(), btnClaimAds.Get()})
        if (b) b->onClick.RemoveAllListeners();
    isStop = true;
    tween.Kill();
    ShowSpecialOffer();
    co_await engine::WaitForSeconds{NEXT_LEVEL_WAIT};
    LevelEndHooks::SceneTransition([] { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name); },
                                   false, true);
}

void PopupWin::OnApplicationPause(bool paused) {
    // Only a video claim is re-armed on resume. A reward arriving after that is still paid just
    // once, because ResetClick, the claim handlers and Pay all test paid.
    if (!paused && isClickReward) ResetClick();
}

}  // namespace nUI::nPopup
