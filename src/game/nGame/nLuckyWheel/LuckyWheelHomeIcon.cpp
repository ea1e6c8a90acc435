/*
 * Keeps the home icon in step with the saved progress. CheckVisible asks the config first and
 * destroys the icon when the wheel is locked; otherwise it refreshes badge, bar and text. A click
 * goes to the event hub, which opens the popup.
 */
#include "game/nGame/nLuckyWheel/LuckyWheelHomeIcon.h"

#include <algorithm>

#include "engine/Scene.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nExtraEvent/ExtraEventManager.h"
#include "game/nGame/nLuckyWheel/LuckyWheelConfig.h"

namespace KRV::ExtraEvent::LuckyWheel {

LuckyWheelConfig* LuckyWheelHomeIcon::Config() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->LuckyWheel() : nullptr;
}

void LuckyWheelHomeIcon::CheckVisible() {
    LuckyWheelConfig* config = Config();
    if (!config || !config->IsUnlock()) {
        engine::Destroy(GetGameObject());
        return;
    }
    const int need = config->LevelNeed();
    const int progress = LuckyWheelConfig::Progress();
    if (engine::GameObject* badge = noti.Get()) badge->SetActive(config->IsSpinable());
    if (engine::Image* fill = fillBar.Get())
        fill->SetFillAmount(need > 0 ? static_cast<float>(progress) / static_cast<float>(need) : 1.0f);
    // Progress can run past the need, so the text is capped: 12 wins of 10 read "10/10".
    if (engine::Label* text = txtProgress.Get())
        text->SetText(std::to_string(std::clamp(progress, 0, std::max(need, 0))) + "/" + std::to_string(need));
}

void LuckyWheelHomeIcon::OnClick() {
    if (ExtraEventManager* hub = ExtraEventManager::Instance()) hub->ShowPopupLuckyWheel();
}

}  // namespace KRV::ExtraEvent::LuckyWheel
