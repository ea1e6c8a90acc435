/*
 * Drives the in-game HUD, from setting it up for a placed level to counting down its time and
 * running its boosters. ShowMainUI copies the level's flags and time through SetupLevel, then
 * picks the hint, the intro banner, the offer and the popups from them. The timed parts are
 * coroutines and tweens that hold the HUD or its objects by Ref and test them again after a wait,
 * since the scene may go in between. Play is paused through GameLogic's isPause, which the intro
 * sets and clears and the countdown reads at each step. Booster taps pass a check here, then go to
 * the hole row, the boxes, the level or GameLogic, which do the work on the board.
 */
#include "game/nUI/UIIngame.h"

#include <utility>

#include "engine/PlayerPrefs.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "game/Ads/AdsManager.h"
#include "game/Constant.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/Utility.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/BoardFx.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIButtonBoosterOffer.h"
#include "game/nUI/nBooster/PopupNewFeature.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nIngame/UILevelLabel.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nSetting/PopupSetting.h"
#include "lib/qvm/UIButton.h"

namespace nUI {

using nGame::nController::GameLogic;
using nGame::nController::LevelManager;
using nGame::nData::PersistentData;
using nIngame::IngameHooks;

namespace {
void Show(engine::GameObject* go, bool shown) {
    // An unset or destroyed object is passed over, so callers hand in Get() without a test of
    // their own.
    if (go) go->SetActive(shown);
}
std::string Localized(const std::string& key) {
    return nLocalization::LocalizationController::GetText(key);
}
}  // namespace

// The instance is set before the base Awake and SShow, so code reached from either can already
// find this HUD through Instance().
void UIIngame::Awake() {
    instance = this;
    PanelUI::Awake();
    SShow();
}

void UIIngame::Start() {
    // A direct replay or next level lifts the curtain here; the home screen lifts its own.
    if (!::GameManager::isBackToHome && IngameHooks::hideSceneTransition) IngameHooks::hideSceneTransition();
    // The close button starts hidden and is shown by OnClickBoosterHammer while hammer mode lasts.
    if (engine::GameObject* close = btnCloseHammer.Get()) {
        if (auto* button = close->GetComponent<lib::qvm::UIButton>()) {
            // The listener keeps a Ref instead of this, so a click that comes after the HUD is
            // gone does nothing.
            engine::Ref<UIIngame> self = this;
            button->onClick.AddListener([self] {
                if (self) self->OnClickCloseHammer();
            });
        }
        close->SetActive(false);
    }
    // A key that was never saved reads as 0, so the bottom banner shows until a non-zero value is
    // stored.
    Show(bannerBottom.Get(), engine::PlayerPrefs::GetInt(Ads::AdsManager::ADS_ENABLE_KEY, 0) == 0);
}

void UIIngame::ShowMainUI(int level) {
    LoadThemeWood();
    // IsSpecialLevel is asked with a number one below the shown level: shown level 10 asks about
    // 9.
    const bool special = LevelManager::IsSpecialLevel(level - 1);
    engine::Label* hint = txtTutorial.Get();
    if (special) {
        if (hint) hint->GetGameObject()->SetActive(false);
        // The bar is hidden through its canvas group, its objects staying active. Alpha 0 alone
        // would leave an invisible bar that still catches taps, so raycasts go off with it.
        if (engine::CanvasGroup* bar = boosterCanvas.Get()) {
            bar->alpha = 0;
            bar->blocksRaycasts = false;
        }
    } else {
        GameLog::Log("ShowMainUI");
        if (engine::CanvasGroup* bar = boosterCanvas.Get()) {
            bar->alpha = 1;
            bar->blocksRaycasts = true;
        }
        // Must come before the isTimeCounterLevel and isHardLevel tests below, which read what
        // SetupLevel stores. With no level placed the earlier values stay.
        const nGame::nLevel::Level* placed = nGame::nLevel::Level::gInstance();
        if (placed) SetupLevel(*placed);
        if (hint) hint->GetGameObject()->SetActive(true);
        if (level == 1 && IngameHooks::showPanelTutorial) IngameHooks::showPanelTutorial();

        const auto& config = nGame::nConfig::GameAllConfig::Instance();
        // IsFeatureUnlock fills feature in as well as answering, so it has to be called before
        // feature is compared or looked up. Swap is left out because its hint follows its own
        // level rule further down.
        nGame::nConfig::TypeFeature feature{};
        const nGame::nConfig::FeatureConfig* unlocked =
            config.IsFeatureUnlock(feature) && feature != nGame::nConfig::TypeFeature::Swap
                ? config.GetFeatureConfig(feature)
                : nullptr;
        if (hint) {
            // The text key is built from the feature's name: a name of "Swap Screw" would give
            // "FEATURE_Swap Screw_DES".
            if (unlocked)
                hint->SetText(Localized("FEATURE_" + unlocked->txtName + "_DES"));
            else
                hint->GetGameObject()->SetActive(false);
        }
        // Once the 343 flag is set the swap level moves with the saved counter: a counter of 10
        // gives 10 + 57 = 67, and the hint shows on level 68. Before that the fixed constant is
        // used in the same way.
        const int swapLevel = PersistentData::IsPass343Level().Value() ? PersistentData::LevelOver343().Value() + 57
                                                                       : Constant::LEVEL_UNLOCK_SWAP;
        // Runs after the feature hint and turns the label on again, because the branch above has
        // just hidden it when no other feature was unlocked.
        if (hint && level == swapLevel + 1) {
            hint->GetGameObject()->SetActive(true);
            hint->SetText(Localized("FEATURE_Swap Screw_DES"));
        }

        // Holds for a direct replay or next level. On the first load or a return home the intro
        // and popups are not started here, and PlayStep makes the booster offer when play begins.
        // A level that is both timed and hard gets the timed intro.
        if (!::GameManager::isFirstLoad && !::GameManager::isBackToHome) {
            if (isTimeCounterLevel)
                WaitStartLevelTimeCounter();
            else if (isHardLevel)
                WaitStartLevelHard();
            if (UIButtonBoosterOffer* offer = btnBoosterOffer.Get()) offer->SetBoosterOffer();
            ShowNewFeature(0.1f);
            ShowUnlockBooster(0.1f);
        }
        Show(goTimeCounter.Get(), isTimeCounterLevel);
        if (isTimeCounterLevel) ShowTimeCounter();
    }
    // The life and coin buttons are hidden on special and ordinary levels alike.
    if (auto* live = nGame::nController::LiveController::gInstance()) live->HideButtonLive();
    if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->HideButtonCoin();
}

// Writes the time to the HUD clock and to the intro banner. CountDown later updates the HUD clock
// alone, so the banner keeps the starting time.
void UIIngame::ShowTimeCounter() {
    const std::string text = etc::Utility::ConvertTime2(timeCounter);
    if (engine::Label* t = txtTimeCounter.Get()) t->SetText(text);
    if (engine::Label* t = txtTimeCounterPopup.Get()) t->SetText(text);
    if (engine::Image* fill = imgTimeCounter.Get()) fill->SetFillAmount(fillTimeCounter);
}

// Needs a second entry in each sprite list; a shorter list leaves that icon as it is.
void UIIngame::LoadThemeWood() {
    if (engine::SpriteRenderer* bg = background.Get()) bg->GetGameObject()->SetActive(false);
    if (engine::Image* image = imgSetting.Get(); image && settingSprite.size() > 1) image->sprite = settingSprite[1];
    if (engine::Image* image = imgReplay.Get(); image && replaygSprite.size() > 1) image->sprite = replaygSprite[1];
    if (nIngame::UILevelLabel* label = uILevelLabel.Get()) label->Refresh();
}

void UIIngame::WaitStartLevelTimeCounter() {
    StartCoroutine(IEIntro(this, false));
}

// Special levels get no hard intro, even when the level is marked hard.
void UIIngame::WaitStartLevelHard() {
    if (LevelManager::IsSpecialLevel(-1)) return;
    StartCoroutine(IEIntro(this, true));
}

// Keeps play paused from the start of the delay to the end of the banner: 0.5 + 3.8 = 4.3 s for a
// hard level, 0.5 + 1.8 = 2.3 s for a timed one. EndIntro decides whether play then resumes.
engine::Routine UIIngame::IEIntro(engine::Ref<UIIngame> self, bool hard) {
    self->introRunning = true;
    if (GameLogic* logic = GameLogic::gInstance()) logic->isPause = true;
    co_await engine::WaitForSeconds{INTRO_DELAY};
    if (!self) co_return;
    engine::GameObject* banner = hard ? self->popupStartLevel.Get() : self->popupStartLevelTimeCounter.Get();
    if (hard)
        nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::LEVEL_HARD);
    Show(banner, true);
    co_await engine::WaitForSeconds{hard ? HARD_INTRO_SECONDS : TIMED_INTRO_SECONDS};
    if (!self) co_return;
    // The banner is fetched again because the pointer taken before the wait may no longer be
    // valid; a destroyed banner comes back as null, which Show accepts.
    self->EndIntro(hard ? self->popupStartLevel.Get() : self->popupStartLevelTimeCounter.Get());
}

// The running flag and the banner are cleared first, so both are done even when there is no
// GameLogic to resume.
void UIIngame::EndIntro(engine::GameObject* banner) {
    introRunning = false;
    Show(banner, false);
    GameLogic* logic = GameLogic::gInstance();
    if (!logic) return;
    // A popup opened during the banner (the unlock popup comes at 0.1 s) keeps play paused until it closes.
    logic->isPause = logic->countPopupShow > 0;
    // A first tap during the banner started a chain that stopped at its first step, paused; carry on counting.
    if (!logic->isPause && logic->isStart) ContinueTimeCounter();
}

// Tests for an unlocked feature now, to avoid starting a wait for nothing. IEDelayed asks again
// afterwards, as the type found here is not passed on.
void UIIngame::ShowNewFeature(float delay) {
    nGame::nConfig::TypeFeature feature{};
    if (!nGame::nConfig::GameAllConfig::Instance().IsFeatureUnlock(feature)) return;
    StartCoroutine(IEDelayed(this, delay, true));
}

// Nothing is tested before the wait; IEDelayed checks the playing level when the delay is over.
void UIIngame::ShowUnlockBooster(float delay) {
    StartCoroutine(IEDelayed(this, delay, false));
}

// Serves both popups: feature true opens the new-feature popup, false the booster unlock popup.
engine::Routine UIIngame::IEDelayed(engine::Ref<UIIngame> self, float delay, bool feature) {
    co_await engine::WaitForSeconds{delay};
    if (!self) co_return;
    const auto& config = nGame::nConfig::GameAllConfig::Instance();
    if (feature) {
        nGame::nConfig::TypeFeature type{};
        if (config.IsFeatureUnlock(type)) nBooster::PopupNewFeature::Open(type);
        co_return;
    }
    // Filled by the lookup but not read here; the yes or no answer is what opens the popup.
    const nGame::nConfig::BoosterConfig* booster = nullptr;
    if (config.IsHavingUnlockBooster(PersistentData::PlayingLevel().Value(), booster) &&
        !LevelManager::IsSpecialLevel(-1))
        nBooster::PopupUnlockBooster::Open();
}

// The common end of FirstPlay and OnClickPlay. Clearing isFirstLoad lets a later ShowMainUI start
// the intro, offer and popups itself. Users of type 1 get no offer from here.
void UIIngame::PlayStep() {
    if (PanelHome* home = PanelHome::gInstance()) home->HHide();
    ::GameManager::isFirstLoad = false;
    if (PersistentData::UserType().Value() != 1)
        if (UIButtonBoosterOffer* offer = btnBoosterOffer.Get()) offer->SetBoosterOffer();
}

void UIIngame::FirstPlay() {
    PlayStep();
}

// With no lives left the click goes to the life check and play does not start.
void UIIngame::OnClickPlay() {
    if (PersistentData::Live().Value() <= 0) {
        if (auto* live = nGame::nController::LiveController::gInstance()) live->CheckLive(true);
        return;
    }
    // The popup may run the callback well after this click, so it holds the HUD by Ref and does
    // nothing once the HUD is gone.
    engine::Ref<UIIngame> self = this;
    auto play = [self] {
        if (self) self->PlayStep();
    };
    // Without the popup hook a special level starts at once, like an ordinary one.
    if (LevelManager::IsSpecialLevel(-1) && IngameHooks::showPopupSpecialLevel)
        IngameHooks::showPopupSpecialLevel(play);
    else
        play();
}

// With an event at stake on a non-special level, the retry goes through LoseLevel and this method
// takes no life itself. Otherwise DecreaseLive gets true, where the home button passes false.
void UIIngame::OnClickRetry() {
    if (nIngame::UILoseEvent::IsHaveEvent() && !LevelManager::IsSpecialLevel(-1)) {
        GameLogic::LoseLevel(GameLogic::LoseReason::EventAtStake);
        return;
    }
    if (auto* live = nGame::nController::LiveController::gInstance()) live->DecreaseLive(true);
}

void UIIngame::OnClickShop() {
    // The hook may be unset; the click is still logged.
    if (IngameHooks::showPopupShop) IngameHooks::showPopupShop(SHOP_SORTING_ORDER);
    Analytics::AppEventTracker::PushEvent_ClickButton(Analytics::Feature_BUTTON::BUTTON_NAME::_shop);
}

void UIIngame::OnClickSetting() {
    nSetting::PopupSetting::Open();
    Analytics::AppEventTracker::PushEvent_ClickButton(Analytics::Feature_BUTTON::BUTTON_NAME::_settings);
}

// An untimed level leaves the counter values untouched, which is harmless because StartTimeCounter
// and ShowMainUI look at isTimeCounterLevel first.
void UIIngame::SetupLevel(const nGame::nLevel::Level& level) {
    isHardLevel = level.isLevelHard;
    isTimeCounterLevel = level.isTimeCounterLevel;
    if (isTimeCounterLevel) {
        timeCounter = level.timeLimit;
        timeLimit = level.timeLimit;
        fillTimeCounter = 1.0f;
    }
}

void UIIngame::StartTimeCounter() {
    if (!isTimeCounterLevel) return;
    // One chain at a time: a restart replaces a chain still waiting for its step.
    StopCoroutine(chain);
    chain = StartCoroutine(CountDown(this));
}

// Starting and continuing are the same, because the time left lives in timeCounter and not in the
// coroutine. Each restart waits a fresh full second: with 42 left, 41 shows one second after the
// call.
void UIIngame::ContinueTimeCounter() {
    StartTimeCounter();
}

// Stops the pending step at once, so the second under way is not taken off.
void UIIngame::PauseTimeCounter() {
    StopCoroutine(chain);
    chain = {};
}

// Takes one second off per step until time runs out or a step finds play paused. The pause is
// looked at after the subtraction: paused at 30, the chain still shows 29 and then ends, and
// ContinueTimeCounter must start a new one.
engine::Routine UIIngame::CountDown(engine::Ref<UIIngame> self) {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        if (!self) co_return;
        --self->timeCounter;
        // The cast keeps this from being integer division, which would give 0 below the full
        // limit: 45 of 60 gives 0.75. A limit of 0 gives an empty fill instead of dividing by
        // zero.
        self->fillTimeCounter = self->timeLimit > 0 ? static_cast<float>(self->timeCounter) / self->timeLimit : 0.0f;
        if (engine::Label* t = self->txtTimeCounter.Get()) t->SetText(etc::Utility::ConvertTime2(self->timeCounter));
        if (engine::Image* fill = self->imgTimeCounter.Get()) fill->SetFillAmount(self->fillTimeCounter);
        GameLogic* logic = GameLogic::gInstance();
        bool paused = logic && logic->isPause;
        // Tested with <= because a chain continued at 0 steps to -1 and must still end here. While
        // play is paused or the win is pending, running out does not lose the level.
        if (self->timeCounter <= 0) {
            // Once the last box has left the level can only be won.
            auto* boxes = nGame::nGameComponent::BoxesParent::gInstance();
            bool won = boxes && boxes->isWaitingForWin;
            if (!paused && !won) GameLogic::LoseLevel(GameLogic::LoseReason::FullRow);
            co_return;
        }
        if (paused) co_return;
    }
}

void UIIngame::OnClickCancelHammer() {
    // Done before the guard, so the logic returns to idle even when the HUD is not in hammer mode.
    if (auto* logic = GameLogic::gInstance()) logic->_state = GameLogic::State::Idle;
    // Keeps a second cancel from replaying the animation and regrowing the buttons.
    if (!isHammerUsing) return;
    isHammerUsing = false;
    PlayHammerButton(HAMMER_CANCEL_CLIP);
    SetMask(false);
    ShowOtherBoosters(true);
    if (auto* close = btnCloseHammer.Get()) close->SetActive(false);
}

void UIIngame::OnClickBackToHome() {
    ::GameManager::isBackToHome = true;
    if (auto* live = nGame::nController::LiveController::gInstance()) live->DecreaseLive(false);
}

void UIIngame::ShowOtherBoosters(bool shown) {
    for (UIButtonBooster* b : {btnBoosterHole.Get(), btnBoosterMagnet.Get(), btnBoosterToolbox.Get()}) {
        if (!b) continue;
        engine::Transform* t = b->GetTransform();
        // Ends a swap still in progress, so that a quick cancel does not leave a shrink and a grow
        // working on the same scale.
        engine::TweenManager::Kill(t);
        // The shrink ends 0.3 s later, when the button may be gone, so its completion holds the
        // object by Ref.
        engine::Ref<engine::GameObject> go = b->GetGameObject();
        if (shown) {
            // Grow back from wherever the shrink had got to.
            go->SetActive(true);
            engine::Tweens::Scale(t, 1.0f, BOOSTER_SWAP_SECONDS);
        } else {
            // The button is switched off after the shrink and not before, or the shrink would not
            // be seen.
            engine::Tweens::Scale(t, 0.0f, BOOSTER_SWAP_SECONDS).OnComplete([go] {
                if (go) go->SetActive(false);
            });
        }
    }
}

// The animation component is added with both clips on the first call and reused afterwards.
void UIIngame::PlayHammerButton(const std::string& clip) {
    UIButtonBooster* hammer = btnBoosterHammer.Get();
    if (!hammer) return;
    auto* anim = hammer->GetComponent<engine::Animation>();
    if (!anim) {
        anim = hammer->GetGameObject()->AddComponent<engine::Animation>();
        // Turned off so that adding the component plays nothing until a clip is asked for.
        anim->playAutomatically = false;
        anim->LoadClip("anim/fx/" + HAMMER_USE_CLIP, HAMMER_USE_CLIP);
        anim->LoadClip("anim/fx/" + HAMMER_CANCEL_CLIP, HAMMER_CANCEL_CLIP);
    }
    // A clip that is not on the component is passed over, leaving the button still.
    if (anim->HasClip(clip)) anim->Play(clip);
}

void UIIngame::OnClickBoosterHammer() {
    auto* logic = GameLogic::gInstance();
    // UseHammer makes the same hammerAnim test, but refusing here also keeps the other boosters
    // from shrinking for a hammer that does not start.
    if (isHammerUsing || (logic && logic->hammerAnim)) return;
    UseHammer();
    PlayHammerButton(HAMMER_USE_CLIP);
    ShowOtherBoosters(false);
    if (auto* close = btnCloseHammer.Get()) close->SetActive(true);
}

// True means the drill has started, not that the slot exists: the slot and the charge follow one
// second later in UseDrill.
bool UIIngame::OnClickBoosterBonusHole(bool isFree) {
    if (isDrillUsing) return false;
    auto* row = nGame::nGameComponent::HoleSlotParent::gInstance();
    if (!row) return false;
    // A row of 8 slots can still be drilled; at 9 the player gets the full-row text.
    if (row->slots.size() > 8) {
        nGame::nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("UI_FULL_SLOT"));
        return false;
    }
    // Set before the coroutine starts and cleared at its end, about 1.5 s later, so a second tap
    // in between cannot start another drill.
    isDrillUsing = true;
    StartCoroutine(IEDrill(this, isFree));
    return true;
}

engine::Routine UIIngame::IEDrill(engine::Ref<UIIngame> self, bool isFree) {
    // The drill works where the new slot will go, just right of the row's last slot.
    auto* logic = GameLogic::gInstance();
    // The drill object is optional: without it the animation is skipped and the slot is still
    // added.
    engine::Ref<engine::GameObject> drill = logic ? logic->goDrill : engine::Ref<engine::GameObject>();
    if (auto* row = nGame::nGameComponent::HoleSlotParent::gInstance(); row && drill) {
        // An empty row falls back to the row's own position. With the last slot at x = 2 the drill
        // shows at x = 3.5.
        engine::Vector3 at = row->GetTransform()->Position();
        if (!row->slots.empty() && row->slots.back()) at = row->slots.back()->GetTransform()->Position();
        nGame::nGameComponent::BoardFx::ShowAt(drill.Get(), {at.x + 1.5f, at.y, at.z});
    }
    co_await engine::WaitForSeconds{1.0f};
    if (!self) co_return;
    // Charged as the slot appears, so a drill cut short by the level's end costs nothing.
    self->UseDrill(isFree);
    co_await engine::WaitForSeconds{0.5f};
    // The drill has its own Ref and is switched off even if the HUD went during this last wait.
    if (engine::GameObject* d = drill.Get()) d->SetActive(false);
    if (self) self->isDrillUsing = false;
}

bool UIIngame::OnClickBoosterMagnet(bool isFree) {
    return UseMagnet(isFree);
}

bool UIIngame::OnClickBoosterExtraBox(bool isFree) {
    const bool used = UseExtraBox(isFree);
    nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::EXTRA_BOX);
    return used;
}

namespace {
// Runs a flying icon's landing once: when it lands, or when the icon goes
// before that (a scene reload), so what the landing grants is never lost.
class FlyItemLanding : public engine::Component {
public:
    std::function<void()> landing;
    void Land() {
        // The function is emptied before it runs, so the destroy that follows a normal landing
        // finds nothing left to run.
        if (auto run = std::exchange(landing, nullptr)) run();
    }

protected:
    // Covers an icon destroyed in mid-flight.
    void OnDestroy() override { Land(); }
};
}  // namespace

// Each icon carries its own copy of done, so an amount of 3 calls it three times and one call
// should grant one icon's share. An amount of 0 makes no icon and never calls done.
void UIIngame::FlyItem(nGame::nConfig::TypeBooster type, int amount, engine::Vector3 start,
                       std::function<void()> done) {
    engine::RectTransform* target = GetBoosterTransform(type);
    // A type with no bar button flies to the world origin, and its landing still runs.
    const engine::Vector3 to = target ? target->Position() : engine::Vector3{};
    engine::Transform* parent = tfItem ? tfItem.Get() : GetTransform();
    engine::Ref<engine::GameObject> burst = vfxCollect;
    for (int k = 0; k < amount; ++k) {
        engine::GameObject* icon = engine::GameObject::CreateUI("FlyItem", parent->GetGameObject());
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = UIButtonBooster::IconOf(type);
        image->raycastTarget = false;
        icon->GetRectTransform()->sizeDelta = {110, 110};
        auto* landing = icon->AddComponent<FlyItemLanding>();
        landing->landing = done;
        engine::Transform* tr = icon->GetTransform();
        tr->SetPosition(start);
        tr->SetLocalScale({0, 0, 0});
        // Each icon pops up to double size in 0.3 s and starts its flight as the pop ends. The
        // third icon (k = 2) pops from 0.6 to 0.9 s and flies from 0.9 to 1.6 s.
        engine::Tweens::Scale(tr, 2.0f, 0.3f).SetDelay(0.3f * k);
        engine::Ref<engine::GameObject> iconRef = icon;
        engine::Ref<FlyItemLanding> landingRef = landing;
        engine::Tweens::Scale(tr, engine::Vector3{1, 1, 0}, 0.7f)
            .SetDelay(0.3f * (k + 1))
            .SetEase(engine::Ease::InBack);
        engine::Tweens::Move(tr, to, 0.7f)
            .SetDelay(0.3f * (k + 1))
            .SetEase(engine::Ease::InBack)
            .OnComplete([iconRef, landingRef, burst, to] {
                // All icons of a flight share this one burst object, so each landing resets its
                // place and scale before showing it.
                if (engine::GameObject* fx = burst.Get()) {
                    // A short burst on the button: it pops and shrinks away.
                    engine::Transform* t = fx->GetTransform();
                    t->SetPosition(to);
                    t->SetLocalScale({1, 1, 1});
                    fx->SetActive(true);
                    engine::Tweens::Scale(t, 0.0f, 0.4f).SetEase(engine::Ease::InBack).OnComplete([burst] {
                        if (burst) burst->SetActive(false);
                    });
                }
                // Landing comes before the destroy, so the item is granted on arrival; if the icon
                // is already gone, its OnDestroy has done it.
                if (landingRef) landingRef->Land();
                if (iconRef) engine::Destroy(iconRef.Get());
            });
    }
}

// The drill sits on btnBoosterHole and the extra box on btnBoosterToolbox. Null also comes back
// for an in-game booster whose button is not set.
engine::RectTransform* UIIngame::GetBoosterTransform(nGame::nConfig::TypeBooster type) const {
    using nGame::nConfig::TypeBooster;
    UIButtonBooster* b = nullptr;
    switch (type) {
        case TypeBooster::Drill:
            b = btnBoosterHole.Get();
            break;
        case TypeBooster::Magnet:
            b = btnBoosterMagnet.Get();
            break;
        case TypeBooster::Hammer:
            b = btnBoosterHammer.Get();
            break;
        case TypeBooster::ExtraBox:
            b = btnBoosterToolbox.Get();
            break;
        default:
            break;
    }
    return b ? b->GetGameObject()->GetRectTransform() : nullptr;
}

void UIIngame::SetMask(bool shown) {
    // Stored even when goMask is unset, so IsMaskShown gives the state last asked for.
    maskShown = shown;
    if (auto* m = goMask.Get()) m->SetActive(shown);
}

// Enters hammer mode without taking anything from the hammer count here.
void UIIngame::UseHammer() {
    auto* logic = GameLogic::gInstance();
    if (!logic || logic->hammerAnim) return;
    isHammerUsing = true;
    SetMask(true);
    logic->UseHammer();
}

void UIIngame::UseDrill(bool isFree) {
    auto* row = nGame::nGameComponent::HoleSlotParent::gInstance();
    if (!row) return;
    // InitNewSlot's outcome is read from the row's size: if it has not changed, no slot came and
    // nothing is charged.
    size_t before = row->slots.size();
    row->InitNewSlot();
    // A free drill leaves here too, so it is neither counted nor logged.
    if (row->slots.size() == before || isFree) return;
    // Taken by reference so that SetValue writes to the saved count itself.
    auto& count = nGame::nData::PersistentData::CountBoosterDrill();
    count.SetValue(count.Value() - 1);
    if (auto* logic = GameLogic::gInstance()) ++logic->numBoosterDrill;
    GameLogic::LogBoosterUse("Drill");
}

// True means the box was set moving. A use while boxes are moving is refused without a message.
bool UIIngame::UseExtraBox(bool isFree) {
    auto* boxes = nGame::nGameComponent::BoxesParent::gInstance();
    auto* logic = GameLogic::gInstance();
    if (!boxes || boxes->isBoxMoving) return false;
    if (logic && logic->isExtraBoxUsed) {
        boxes->OnMoveExtraBox();  // the "already used" toast
        return false;
    }
    // Asked before the move and the charge, so a refused box costs nothing.
    if (!boxes->CanUseExtraBox()) return false;
    boxes->OnMoveExtraBox();
    if (!isFree) {
        auto& count = nGame::nData::PersistentData::CountBoosterExtraBox();
        count.SetValue(count.Value() - 1);
        if (logic) ++logic->numBoosterExtraBox;
    }
    // Outside the isFree test, so a free extra box is logged as well, unlike a free drill.
    GameLogic::LogBoosterUse("ExtraBox");
    return true;
}

// Needs at least one screw in the bar; otherwise a text says so and nothing is used. No charge is
// made here: isFree is handed on to MoveScrewToBox, whose answer is returned.
bool UIIngame::UseMagnet(bool isFree) {
    auto* level = nGame::nLevel::Level::gInstance();
    if (!level) return false;
    if (level->countScrewInBar <= 0) {
        nGame::nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("UI_MAGNET_NO_USE"));
        return false;
    }
    return level->MoveScrewToBox(isFree);
}

}  // namespace nUI
