/*
 * Builds and renumbers the home screen's level strip, opens and closes the screen and answers its
 * buttons. SShow and HHide choose whether OpeningSteps or HidingSteps run at once or as the
 * callback of UISceneTransition, and both use up GameManager::skipSceneTransition, which spares a
 * single fade. The menu bar is moved by code: PlayAnimShow and PlayAnimHide set the animator's
 * MENU_SHOW flag and LateUpdate slides the bar after it. Start builds the strip before it may open
 * the screen, because OpeningSteps writes numbers on nodes that must already exist.
 */
#include "game/nUI/PanelHome.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"
#include "game/GameLog.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBoot/UISceneTransition.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nTween/TweenManager.h"

namespace nUI {

using nGame::nController::GameManager;
using nGame::nController::LevelManager;
using nGame::nData::PersistentData;
using nLocalization::LocalizationController;

namespace {
// Where the menu bar stands shown and slid out, and how fast it follows.
constexpr float MENU_SHOWN_Y = 0;
constexpr float MENU_HIDDEN_Y = -420;
// A rate per second: each frame covers MENU_FOLLOW * dt of the distance left, so a frame of 1/14 s
// (about 0.071) or longer lands on the target in one step.
constexpr float MENU_FOLLOW = 14;
// The HUD's new-feature and booster-unlock checks after Play.
constexpr float HUD_CHECK_DELAY = 0.1f;
}  // namespace

void PanelHome::ShowHideLevel(bool show) {
    if (auto* levels = LevelManager::Instance()) levels->ShowHideLevel(show);
}

void PanelHome::Start() {
    InitLevelProgress();
    if (GameManager::isBackToHome) SShow();
}

// Makes STRIP_LENGTH ordinary nodes and puts an extra special node before a level where one is
// due, so the list can grow past five and a node's index is not always its distance from L;
// SetLevelProgress corrects for that. Nodes are appended without clearing the list, so this is
// meant to run once per screen.
void PanelHome::InitLevelProgress() {
    if (!tfLevelProgress) return;
    const int L = PersistentData::PlayingLevel().Value() + 1;
    engine::GameObject* parent = tfLevelProgress->GetGameObject();
    auto make = [&]() -> nHome::LevelProgress* {
        engine::GameObject* go = engine::Templates::Instantiate(prefabLevel, parent);
        if (!go) return nullptr;
        go->SetActive(true);
        auto* node = go->GetComponent<nHome::LevelProgress>();
        if (node) listLevelProgress.emplace_back(node);
        return node;
    };
    for (int i = 0; i < STRIP_LENGTH; ++i) {
        // With L = 10 and IsSpecialLevel(11) true, i = 2 puts the special node between the nodes
        // of levels 11 and 12.
        if (LevelManager::IsSpecialLevel(L + i - 1)) {
            if (nHome::LevelProgress* special = make()) {
                special->SetSpecialLevel(true);
                if (special->goLock) special->goLock->SetActive(false);
                if (special->goCurrent) special->goCurrent->SetActive(false);
                if (special->goHardTxt) special->goHardTxt->SetActive(false);
            }
        }
        nHome::LevelProgress* node = make();
        // A missing template would fail on the later rounds too, so the strip ends here with what
        // it has.
        if (!node) return;
        node->SetSpecialLevel(false);
        // Narrowed to 0 or 1 whatever IsHardLevel returns, because h is used below as an array
        // index.
        const int h = LevelManager::IsHardLevel(L + i) == 1 ? 1 : 0;
        if (node->goHardTxt) node->goHardTxt->SetActive(h == 1);
        node->SetTextPosition(h != 0);
        if (i > 0) {
            if (node->goLock) node->goLock->SetActive(true);
            if (node->goCurrent) node->goCurrent->SetActive(false);
            // levelIconSpr keeps the current level's icons at 0 and 1 and the locked ones at 2 and
            // 3: a hard locked level takes 1 + 2 = 3.
            if (node->imgLock) node->imgLock->sprite = levelIconSpr[h + 2];
            GameLog::Log("Level " + std::to_string(L + i) + "  hard ID =  " + std::to_string(h));
            if (node->txtLevelLock) node->txtLevelLock->SetText(std::to_string(L + i));
            node->SetTextNextLevel(h == 1);
            continue;
        }
        if (node->goLock) node->goLock->SetActive(false);
        if (node->goCurrent) node->goCurrent->SetActive(true);
        if (node->imgCurrent) node->imgCurrent->sprite = levelIconSpr[h];
        if (node->txtLevel) node->txtLevel->SetText(std::to_string(L));
        node->SetTextCurrentLevel(h == 1);
        const bool special = LevelManager::IsSpecialLevel(L - 1);
        // Picks from playBtnSpr and colorTextPlay: 0 plain, 1 hard, 2 special, with special
        // winning over hard. Only i = 0 gets this far, since the locked nodes continue above, so
        // the Play button follows the current level alone.
        const int look = special ? 2 : h;
        if (imgPlayBtn) imgPlayBtn->sprite = playBtnSpr[look];
        if (txtPlay) {
            txtPlay->color = colorTextPlay[look];
            txtPlay->alignV = special ? engine::Label::VerticalAlign::Top : engine::Label::VerticalAlign::Middle;
        }
        if (goSpecialLevel) goSpecialLevel->SetActive(special);
    }
}

// Rewrites the numbers on the nodes InitLevelProgress made; it neither adds nodes nor changes
// their icons or hard marks.
void PanelHome::SetLevelProgress() {
    if (listLevelProgress.empty()) return;
    const int L = PersistentData::PlayingLevel().Value() + 1;
    const int specialLevel = PersistentData::SpecialLevel().Value();
    if (nHome::LevelProgress* first = listLevelProgress[0].Get())
        if (first->txtLevel) first->txtLevel->SetText(std::to_string(L));
    const bool specialAhead = LevelManager::IsSpecialLevel(specialLevel - 1);
    // Only a special node the strip holds takes a place: a special level already behind the
    // player (one skipped, or a level set from the developer panel) shifts no number.
    bool inStrip = false;
    for (const auto& node : listLevelProgress)
        inStrip = inStrip || (node && node->IsSpecial());
    for (size_t k = 1; k < listLevelProgress.size(); ++k) {
        nHome::LevelProgress* node = listLevelProgress[k].Get();
        if (!node) continue;
        // A special node takes a place but no number, so the nodes from it onward count one less.
        // With L = 10 and specialLevel = 12 the strip runs 10, 11, special, 12: at k = 3, 13 >= 12
        // gives s = 1 and the text is 3 - 1 + 10 = 12, where the plain sum would say 13.
        const int s = (static_cast<int>(k) + L >= specialLevel && specialAhead && inStrip) ? 1 : 0;
        const std::string text = std::to_string(static_cast<int>(k) - s + L);
        if (node->txtLevel) node->txtLevel->SetText(text);
        if (node->txtLevelLock) node->txtLevelLock->SetText(text);
    }
}

// Looks the animator up on panelGroup at first use and keeps the handle. The result can be null,
// which the callers check.
engine::Animator* PanelHome::MenuAnim() {
    if (!menuAnim && panelGroup) menuAnim = panelGroup->GetComponent<engine::Animator>();
    return menuAnim.Get();
}

void PanelHome::SShow() {
    // Stays off until OpeningSteps turns it on again; meanwhile LateUpdate leaves the bar where it
    // stands.
    if (engine::Animator* anim = MenuAnim()) anim->SetEnabled(false);
    if (GameManager::skipSceneTransition) {
        GameManager::skipSceneTransition = false;
        OpeningSteps();
        return;
    }
    nBoot::UISceneTransition* transition = nBoot::UISceneTransition::instance();
    if (!transition) {
        OpeningSteps();
        return;
    }
    // The cover may call back after this screen is destroyed. The Ref then tests false, where a
    // captured this would dangle.
    engine::Ref<PanelHome> self = this;
    // The flags are skipOpen and skipClose: coming home skips the cover's opening half, while
    // HHide plays both halves.
    transition->SetData(
        [self] {
            if (self) self->OpeningSteps();
        },
        true, false);
    transition->SShow();
}

// Shows the popup before anything else, so listeners of EventHomeOpen find the home screen already
// up. They run before the strip is renumbered and the menu bar starts to move.
void PanelHome::OpeningSteps() {
    PopupUI<PanelHome>::SShow();
    ShowHideLevel(false);
    // The flag stays true through the opening, so code that runs in that time can still tell a
    // return home from a plain level start.
    GameManager::DelayDoFunction(CLEAR_BACK_TO_HOME_AFTER, [] { GameManager::isBackToHome = false; });
    nGame::nGameEvent::EventDispatcher::Raise(nGame::nGameEvent::EventHomeOpen{});
    SetLevelProgress();
    if (engine::Animator* anim = MenuAnim()) {
        anim->SetEnabled(true);
        anim->SetBool(MENU_SHOW, true);
    }
    if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->CheckShowBtnCoin();
}

// Brings the level back into place first, so it is there when the cover lifts. On the fade path
// the popup closes right after the cover is started, and HidingSteps comes later from the
// callback; on the direct path HidingSteps closes the popup itself.
void PanelHome::HHide() {
    // The HUD's animator is held until HidingSteps, which turns it on just before the level's
    // intros.
    if (UIIngame* hud = UIIngame::Instance())
        if (hud->animator) hud->animator->SetEnabled(false);
    ShowHideLevel(true);
    if (GameManager::skipSceneTransition) {
        GameManager::skipSceneTransition = false;
        HidingSteps();
        return;
    }
    nBoot::UISceneTransition* transition = nBoot::UISceneTransition::instance();
    if (!transition) {
        HidingSteps();
        return;
    }
    engine::Ref<PanelHome> self = this;
    transition->SetData(
        [self] {
            if (self) self->HidingSteps();
        },
        false, false);
    transition->SShow();
    PopupUI<PanelHome>::HHide();
}

void PanelHome::HidingSteps() {
    // After a fade HHide has normally closed the popup already; the check keeps it from being
    // hidden a second time.
    if (IsShow()) PopupUI<PanelHome>::HHide();
    if (nTween::TweenManager* runner = nTween::TweenManager::instance()) runner->FinishAllTween();
    UIIngame* hud = UIIngame::Instance();
    if (hud && hud->animator) hud->animator->SetEnabled(true);
    if (auto* row = nGame::nGameComponent::HoleSlotParent::gInstance()) row->Reposition();
    if (hud) {
        // A level that is both timed and hard gets the timed start only.
        if (hud->isTimeCounterLevel) {
            hud->WaitStartLevelTimeCounter();
        } else if (hud->isHardLevel) {
            hud->WaitStartLevelHard();
        }
        hud->ShowNewFeature(HUD_CHECK_DELAY);
        hud->ShowUnlockBooster(HUD_CHECK_DELAY);
    }
    if (onPlayLevel) onPlayLevel();
}

void PanelHome::OnClickPlay() {
    // A tap that arrives when the screen is no longer shown is dropped, so it cannot start the
    // level again.
    if (!IsShow()) return;
    // The HUD's play action: the lives check, the special level's offer, then the level.
    if (UIIngame* hud = UIIngame::Instance()) {
        hud->OnClickPlay();
        return;
    }
    // No life left: the out-of-lives popup instead of the level.
    if (PersistentData::Live().Value() <= 0) {
        if (auto* lives = nGame::nController::LiveController::gInstance()) {
            lives->CheckLive(true);
        } else {
            PopupManager::ShowPopupOutOfLive();
        }
        return;
    }
    GameManager::isFirstLoad = false;
    HHide();
}

engine::GameObject* PanelHome::CreateHomeIcon(const std::string& prefab, bool isLeftIcon, int order) {
    engine::Transform* container = (isLeftIcon ? leftIconContainer : rightIconContainer).Get();
    engine::GameObject* icon = engine::Templates::Instantiate(prefab, container ? container->GetGameObject() : nullptr);
    if (!icon) return nullptr;
    // The spacer of the screw collection sits first in each column, so positions shift by one:
    // order 0 becomes index 1 while it is there, and index 0 otherwise.
    if (order != -1) icon->GetTransform()->SetSiblingIndex(order + (isHaveScrewCollection ? 1 : 0));
    return icon;
}

engine::GameObject* PanelHome::CreateScrewCollection(const std::string& homeIcon, engine::Vector2 fitSize) {
    engine::Transform* top = topIconContainer.Get();
    engine::GameObject* icon = engine::Templates::Instantiate(homeIcon, top ? top->GetGameObject() : nullptr);
    // The spacers keep the side columns clear of the screw collection's wide icon; one per column, however often
    // the icon is made again.
    RemoveScrewCollection();
    for (engine::Transform* side : {leftIconContainer.Get(), rightIconContainer.Get()}) {
        if (!side) continue;
        engine::GameObject* fit = engine::GameObject::CreateUI(SCREW_COLLECTION_FIT, side->GetGameObject());
        fit->GetRectTransform()->sizeDelta = fitSize;
        fit->GetTransform()->SetAsFirstSibling();
    }
    // Set after the spacers are rebuilt, because RemoveScrewCollection above has just cleared it.
    // CreateHomeIcon reads it to step over the spacer.
    isHaveScrewCollection = true;
    return icon;
}

// Finds the spacers by their name in both side columns. The wide icon itself is not touched here;
// it belongs to whoever asked for it.
void PanelHome::RemoveScrewCollection() {
    for (engine::Transform* side : {leftIconContainer.Get(), rightIconContainer.Get()}) {
        if (!side) continue;
        // A copy of the list, so the loop does not depend on what deactivating and destroying
        // children does to the column.
        const std::vector<engine::Transform*> children = side->Children();
        for (engine::Transform* child : children)
            if (child->GetGameObject()->Name() == SCREW_COLLECTION_FIT) {
                // Out of the layout now; the object goes at the end of the frame.
                child->GetGameObject()->SetActive(false);
                engine::Destroy(child->GetGameObject());
            }
    }
    isHaveScrewCollection = false;
}

void PanelHome::PlayAnimShow() {
    if (engine::Animator* anim = MenuAnim()) {
        // LateUpdate ignores a disabled animator, so without this the flag would change and the
        // bar would not move.
        anim->SetEnabled(true);
        anim->SetBool(MENU_SHOW, true);
    }
}

void PanelHome::PlayAnimHide() {
    if (engine::Animator* anim = MenuAnim()) {
        anim->SetEnabled(true);
        anim->SetBool(MENU_SHOW, false);
    }
}

void PanelHome::LateUpdate() {
    // The menu bar follows the animator's "show"; it stays put while the animator is off.
    engine::Animator* anim = MenuAnim();
    engine::RectTransform* bar = menuBar.Get();
    if (!anim || !bar || !anim->IsEnabled()) return;
    const float target = anim->GetBool(MENU_SHOW) ? MENU_SHOWN_Y : MENU_HIDDEN_Y;
    // Unscaled time keeps the bar sliding even when the game's time scale is 0.
    const float dt = std::min(0.1f, engine::Time::UnscaledDeltaTime());
    float& y = bar->anchoredPosition.y;
    // An ease-out: with dt = 0.02 the factor is 0.28, so a hidden bar at -420 heading for 0 goes
    // to -302.4, then covers 28% of what is left. The cap at 1 stops a long frame from
    // overshooting.
    y += (target - y) * std::min(1.0f, MENU_FOLLOW * dt);
    // The steps shrink with the distance and would creep on for many frames, so the last half unit
    // is closed at once.
    if (std::abs(target - y) < 0.5f) y = target;
}

void PanelHome::ShowLockPage(const std::string& text) {
    if (collectionLockText) collectionLockText->SetText(text);
    if (collectionLockPage) collectionLockPage->SetActive(true);
}

// Returns from the other tabs: closes the shop, slides the bar back in and removes the lock page,
// whichever of them was in use.
void PanelHome::OnClickHomeBtn() {
    if (hideShop) hideShop();
    PlayAnimShow();
    if (collectionLockPage) collectionLockPage->SetActive(false);
}

void PanelHome::OnClickBtnCollection() {
    using KRV::Collection::CollectionManager;
    CollectionManager* collection = CollectionManager::Instance();
    auto* data = CollectionManager::DataHandler();
    // Without its manager, or while its panel is not part of this build, the collection is "coming soon".
    if (!collection || !data) {
        ShowLockPage(LocalizationController::GetText("Coming_Soon"));
        return;
    }
    if (data->IsCollectionActive() && CollectionManager::HasPanelCollection()) {
        PlayAnimHide();
        // Gives the menu bar time to start sliding away. The manager is fetched again because it
        // may be gone when the delay ends.
        engine::Tweens::DelayedCall(0.2f, [] {
            if (CollectionManager* m = CollectionManager::Instance()) m->ShowPanelCollection();
        });
        return;
    }
    const int levelUnlock = nGame::nRemoteConfig::RemoteConfigControl::collection.levelUnlock;
    // -1 means no unlock level is configured. An active collection reaches this line only when it
    // has no panel to open, so a level to unlock it would be misleading.
    if (levelUnlock == -1 || data->IsCollectionActive()) {
        ShowLockPage(LocalizationController::GetText("Coming_Soon"));
        return;
    }
    // The configured level counts from 0 and the shown one from 1: 9 reads as level 10.
    ShowLockPage(LocalizationController::GetText("Unlock_at_Level_X", {std::to_string(levelUnlock + 1)}));
}

void PanelHome::OnClickButtonSetting() {
    PopupManager::ShowPopupSetting();
}

}  // namespace nUI
