#include "game/nUI/PanelHome.h"

#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nTween/TweenManager.h"

namespace nUI {

void PanelHome::SShow() {
    PopupUI<PanelHome>::SShow();
    nGame::nGameEvent::EventDispatcher::Raise(nGame::nGameEvent::EventHomeOpen{});
}

void PanelHome::HHide() {
    // The popup hide runs only for a home screen that is showing.
    if (IsShow()) PopupUI<PanelHome>::HHide();
    if (nTween::TweenManager* runner = nTween::TweenManager::instance()) runner->FinishAllTween();
}

}  // namespace nUI
