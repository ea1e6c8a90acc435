#include "game/nUI/GameHooks.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "game/Ads/AdsManager.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nNotification/NotificationHooks.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nBoot/UISceneTransition.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nTutorial/PanelTutorial.h"
#include "game/nUI/nTween/TweenManager.h"
#include "lib/qvm/PanelHooks.h"

namespace nUI {

using lib::qvm::PanelHooks;
using nGame::nController::GameLogic;
using nGame::nController::GameLogicHooks;

namespace {

void InstallPlayHooks() {
    GameLogicHooks::onFirstTap = [] {
        if (auto* hud = UIIngame::Instance()) hud->StartTimeCounter();
    };
    GameLogicHooks::onHammerUsed = [] {
        if (auto* hud = UIIngame::Instance()) hud->OnClickCancelHammer();
    };
    GameLogicHooks::isTutorialShowing = [] { return PopupManager::IsShowTutorial(); };
    GameLogicHooks::setHudMask = [](bool shown) {
        if (auto* hud = UIIngame::Instance()) hud->SetMask(shown);
    };
}

void InstallTutorialHooks() {
    using nTutorial::PanelTutorial;
    // Left alone when already set, so a test or a tool can stand in for the tutorial.
    if (!nIngame::IngameHooks::showPanelTutorial)
        nIngame::IngameHooks::showPanelTutorial = &PopupManager::ShowPanelTutorial;
    if (!nIngame::IngameHooks::showPopupSpecialLevel)
        nIngame::IngameHooks::showPopupSpecialLevel = [](std::function<void()> play) {
            PopupManager::ShowPopupPlaySpecialLevel(std::move(play));
        };
    if (!nBooster::PopupUnlockBooster::openTutorialBoosterStep)
        nBooster::PopupUnlockBooster::openTutorialBoosterStep = &PanelTutorial::ShowBoosterStep;
    if (!nBooster::PopupUnlockBooster::onFreeBoosterLanded)
        nBooster::PopupUnlockBooster::onFreeBoosterLanded = [](UIButtonBooster& button) {
            PanelTutorial::RefreshBoosterStep(button.typeBooster);
        };
}

}  // namespace

void GameHooks::Install() {
    // Popups reach the play flags through the panel hooks.
    InstallPanelHooks();
    InstallPlayHooks();
    InstallTutorialHooks();
}

void GameHooks::InstallPanelHooks() {
    PanelHooks::finishAllFlyEffects = [] {
        if (nTween::TweenManager* runner = nTween::TweenManager::instance()) runner->FinishAllTween();
    };
    PanelHooks::refreshCoinButton = [] {
        if (nButtonCoin::CoinController* coin = nButtonCoin::CoinController::gInstance()) coin->CheckShowBtnCoin();
    };
    // The open count and the pause follow real transitions only: showing a shown
    // popup or hiding a hidden one must not unbalance the count.
    PanelHooks::popupShown = [](lib::qvm::PanelUI&) {
        if (GameLogic* logic = GameLogic::gInstance()) {
            logic->countPopupShow += 1;
            logic->isPause = true;
        }
    };
    PanelHooks::popupHidden = [](lib::qvm::PanelUI& popup, bool wasShown) {
        GameLogic* logic = GameLogic::gInstance();
        if (logic && wasShown) {
            logic->countPopupShow = std::max(0, logic->countPopupShow - 1);
            logic->isPause = logic->countPopupShow > 0;
            if (logic->isStart && logic->countPopupShow == 0) {
                if (UIIngame* hud = UIIngame::Instance()) hud->ContinueTimeCounter();
            }
        }
        if (nButtonCoin::CoinController* coin = nButtonCoin::CoinController::gInstance()) coin->CheckShowBtnCoin();
        nGame::nGameEvent::EventHidePanel e;
        e.lastPanel = &popup;
        nGame::nGameEvent::EventDispatcher::Raise(e);
    };
}

void GameHooks::InstallSceneHooks() {
    using nBoot::UISceneTransition;
    nNotification::NotificationHooks::AdOrPurchaseInProgress = [] {
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        return ads && (ads->isAdsShowing || ads->isInIAP);
    };
    // The HUD of a reloaded level takes the cover down, unless home is to open or the fade is skipped.
    nIngame::IngameHooks::hideSceneTransition = [] {
        UISceneTransition* cover = UISceneTransition::instance();
        if (cover && cover->IsShow() && !nGame::nController::GameManager::skipSceneTransition) cover->HHide();
    };
    // The level-end popups leave and reload the level behind the fade.
    nPopup::LevelEndHooks::sceneTransition = [](std::function<void()> onCovered, bool skipOpen, bool skipClose) {
        UISceneTransition* cover = UISceneTransition::instance();
        if (!cover) {
            if (onCovered) onCovered();
            return;
        }
        cover->SetData(std::move(onCovered), skipOpen, skipClose);
        cover->SShow();
    };
    // Retrying or leaving a level costs the live events' progress: the lose and leave popups ask first.
    nPopup::LevelEndHooks::isHaveLoseEvent = [] { return nIngame::UILoseEvent::IsHaveEvent(); };
    nIngame::UILoseEvent::tests.tournamentTimeLeft = [] {
        auto* data = nGame::nData::UserDataManager::Instance();
        return data && data->Tournament().IsUnlock() && data->Tournament().TimeLeft() > 0.0f;
    };
}

}  // namespace nUI
