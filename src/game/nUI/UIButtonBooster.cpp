/*
 * Runs one booster button, from its displayed state to the press that spends, buys or cancels. The
 * owned count lives in PersistentData; while enabled, the button listens to that count and to the
 * language, and both lead back to SetButtonBooster, which recomputes the whole look. A press goes
 * through OnClickBooster, which relies on the isUnlocked value left by the last refresh and hands
 * the booster's effect to UIIngame.
 */
#include "game/nUI/UIButtonBooster.h"

#include "game/nLocalization/LocalizationController.h"

#include "engine/ui/Image.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nTutorial/PanelTutorial.h"

namespace nUI {

using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;

namespace {
// Gives the saved counter behind a booster type, or nullptr for a type without one here, so
// callers test the pointer before subscribing.
lib::qvm::PersistentDataObject::PlayerPrefsValue<int>* CountEntry(TypeBooster type) {
    switch (type) {
        case TypeBooster::Drill:
            return &PersistentData::CountBoosterDrill();
        case TypeBooster::Magnet:
            return &PersistentData::CountBoosterMagnet();
        case TypeBooster::Hammer:
            return &PersistentData::CountBoosterHammer();
        case TypeBooster::ExtraBox:
            return &PersistentData::CountBoosterExtraBox();
        default:
            return nullptr;
    }
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* o = go.Get()) o->SetActive(shown);
}
}  // namespace

bool UIButtonBooster::IsInGame() const {
    return CountEntry(typeBooster) != nullptr;
}

void UIButtonBooster::Start() {
    SetButtonBooster();
}

// The type must be set before this runs, since both the unlock level and the counter are looked up
// by it. Without a config entry, levelUnlock keeps its earlier value.
void UIButtonBooster::OnEnable() {
    if (const auto* config = nGame::nConfig::GameAllConfig::Instance().GetBooster(typeBooster))
        levelUnlock = config->levelUnlock;
    // An id of 0 means not subscribed, which prevents a second subscription. The callback holds a
    // bare this, so OnDisable has to remove it before the button goes away.
    if (auto* entry = CountEntry(typeBooster); entry && subscription == 0)
        subscription = entry->onValueChange.Add([this] { OnValueChange(); });
    if (languageListener == 0) {
        engine::Ref<UIButtonBooster> self = this;
        languageListener = nLocalization::LocalizationController::AddLanguageChangedListener([self] {
            if (UIButtonBooster* b = self.Get()) b->SetButtonBooster();
        });
    }
}

// The counter is looked up again by typeBooster, so the type must not change while the button is
// enabled, or the removal would go to another counter. Zeroing both ids lets the next OnEnable
// subscribe afresh.
void UIButtonBooster::OnDisable() {
    if (auto* entry = CountEntry(typeBooster); entry && subscription != 0) entry->onValueChange.Remove(subscription);
    subscription = 0;
    if (languageListener != 0) nLocalization::LocalizationController::RemoveLanguageChangedListener(languageListener);
    languageListener = 0;
}

void UIButtonBooster::OnValueChange() {
    if (engine::Label* t = txtItemTotal.Get()) t->SetText(std::to_string(PersistentData::GetItemCount(typeBooster)));
    SetButtonBooster();
}

void UIButtonBooster::SetButtonBooster() {
    // The stored level is raised by one before comparing: with levelUnlock 5, a stored 4 gives 5
    // and unlocks, while a stored 3 gives 4 and stays locked.
    isUnlocked = PersistentData::PlayingLevel().Value() + 1 >= levelUnlock;
    Show(goUnlock, isUnlocked);
    Show(goLock, !isUnlocked);
    const int n = PersistentData::GetItemCount(typeBooster);
    Show(goItemAdd, n <= 0);
    Show(goItemCount, n > 0);
    if (engine::Label* t = txtItemTotal.Get()) t->SetText(std::to_string(n));
    if (engine::Label* t = txtLockLevel.Get())
        t->SetText(nLocalization::LocalizationController::GetText("LEVEL_X", {std::to_string(levelUnlock)}));
}

void UIButtonBooster::ActiveFreeBooster(bool isActive) {
    isFree = isActive;
    Show(goFree, isActive);
}

void UIButtonBooster::OnClick() {
    UIButton::OnClick();
    OnClickBooster();
}

void UIButtonBooster::OnClickBooster() {
    const int n = PersistentData::GetItemCount(typeBooster);
    if (!isUnlocked) return;
    nTutorial::PanelTutorial::ClearWaitForAction();
    UIIngame* hud = UIIngame::Instance();
    // With nothing owned and no free use, a press on the hammer while one is in use cancels it;
    // otherwise it opens the buy popup. A free use passes this test even at a count of 0.
    if (n <= 0 && !isFree) {
        if (typeBooster == TypeBooster::Hammer && hud && hud->isHammerUsing)
            hud->OnClickCancelHammer();
        else
            PopupManager::ShowPopupBuyBooster(typeBooster);
        return;
    }
    if (!hud) return;
    bool charged = false;
    switch (typeBooster) {
        case TypeBooster::Drill:
            // The HUD call stands left of the && so that it runs for free uses too; only a
            // successful use that wasn't free counts as charged.
            charged = hud->OnClickBoosterBonusHole(isFree) && !isFree;
            break;
        case TypeBooster::Magnet:
            nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::MAGNET);
            charged = hud->OnClickBoosterMagnet(isFree) && !isFree;
            break;
        case TypeBooster::Hammer:
            hud->OnClickBoosterHammer();
            break;
        case TypeBooster::ExtraBox:
            charged = hud->OnClickBoosterExtraBox(isFree) && !isFree;
            break;
        default:
            break;
    }
    // The refresh picks up the count after the use. The free mark is cleared only now, because the
    // calls above still needed to read it.
    SetButtonBooster();
    ActiveFreeBooster(false);
    // Mission progress is raised only for a charged use. The hammer branch never sets charged, so
    // a hammer press raises none here.
    if (charged) {
        nGame::nGameEvent::EventMissionProgress progress;
        progress.missionType = KRV::MissionType::UseBooster;
        progress.value = 1;
        nGame::nGameEvent::EventDispatcher::Raise(progress);
    }
}

}  // namespace nUI
