/*
 * Keeps the level label in step with the level being played: Awake subscribes to the new-level
 * event, an announcement runs Refresh, and Refresh writes the number, picks a look and hands it to
 * a coroutine that switches it on.
 */
#include "game/nUI/nIngame/UILevelLabel.h"

#include <string>

#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nLevel/Level.h"

namespace nUI::nIngame {

using nGame::nGameEvent::EventDispatcher;

void UILevelLabel::Awake() {
    EventDispatcher::AddListener(this, &UILevelLabel::OnLoadNewLevel);
    listening = true;
}

void UILevelLabel::OnDestroy() {
    // The bus may be cleared already when the whole game goes down.
    if (listening && EventDispatcher::ListenerCount<nGame::nGameEvent::EventLoadNewLevel>())
        EventDispatcher::RemoveListener(this, &UILevelLabel::OnLoadNewLevel);
    listening = false;
}

void UILevelLabel::OnLoadNewLevel(const nGame::nGameEvent::EventLoadNewLevel&) {
    Refresh();
}

void UILevelLabel::Refresh() {
    // The saved level counts from zero: a saved 11 shows as 12, while a shownNumber of 7 shows as
    // 7.
    const std::string number =
        std::to_string(shownNumber > 0 ? shownNumber : nGame::nData::PersistentData::PlayingLevel().Value() + 1);
    for (auto& text : txtLevels)
        if (text) text->SetValue(number);
    for (auto* go : {levelNormal.Get(), levelHard.Get(), levelSpecial.Get()})
        if (go) go->SetActive(false);
    const nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
    engine::GameObject* look = levelNormal.Get();
    // Special is tested first, so a special level that is also hard gets the special look.
    if (nGame::nController::LevelManager::IsSpecialLevel(-1))
        look = levelSpecial.Get();
    else if (level && level->isLevelHard)
        look = levelHard.Get();
    shown = look;
    if (look) Active(look);
}

void UILevelLabel::Active(engine::GameObject* go) {
    StartCoroutine(IEActive(go));
}

engine::Routine UILevelLabel::IEActive(engine::Ref<engine::GameObject> go) {
    if (!go) co_return;
    go->SetActive(true);
    co_await engine::NextFrame{};
    // The object may be gone after a frame's wait, so the reference is tested again each time.
    if (!go) co_return;
    go->SetActive(false);
    co_await engine::NextFrame{};
    if (go) go->SetActive(true);
}

}  // namespace nUI::nIngame
