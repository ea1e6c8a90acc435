/*
 * Recognises the hidden press gesture and opens the cheat popup. Pointer events only count presses
 * and arm or disarm the hold, while Update measures the time since the last press and decides when
 * the count expires or the popup opens.
 */
#include "game/UI/Button/UiButtonCheat.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/nUI/PopupManager.h"

namespace UI::Button {

void UiButtonCheat::Open() {
    GameLog::Log("Show Cheat");
    nUI::PopupManager::ShowPopupCheat();
}

void UiButtonCheat::OnPointerDown(engine::PointerEventData&) {
    if (::GameManager::isCheatActivated) {
        Open();
        return;
    }
    // For presses at 0, 0.4 and 0.8 s, the third arms the hold and restarts the count. If it is
    // still held, the popup opens in the first update after 1.8 s.
    ++clickCount;
    flag = true;
    lastTimeClick = engine::Clock::WallNow();
    if (clickCount >= PRESSES) {
        clickCount = 0;
        flag2 = true;
    }
}

void UiButtonCheat::OnPointerUp(engine::PointerEventData&) {
    // Only the hold is cancelled; the count must survive the releases between presses.
    flag2 = false;
}

void UiButtonCheat::Update() {
    const double since = engine::Clock::WallNow() - lastTimeClick;
    if (flag && since > PRESS_GAP) {
        flag = false;
        clickCount = 0;
    }
    if (flag2 && since > HOLD_TIME) {
        // Disarmed before opening, or a finger still down would open the popup again on every
        // frame.
        flag = flag2 = false;
        Open();
    }
}

UiButtonCheat* UiButtonCheat::CreateStrip(engine::GameObject* parent, float left, float right) {
    engine::GameObject* go = engine::GameObject::CreateUI("BtnCheat", parent);
    engine::RectTransform* rt = go->GetRectTransform();
    // Anchors and pivot all sit at the top left, so the position is the strip's left edge: left 10
    // and right 110 give a strip 100 wide starting at 10.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {left, 0};
    rt->sizeDelta = {right - left, STRIP_HEIGHT};
    go->AddComponent<engine::RaycastBlocker>();
    return go->AddComponent<UiButtonCheat>();
}

}  // namespace UI::Button
