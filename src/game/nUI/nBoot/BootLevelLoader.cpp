/*
 * Reads the current level once the scene starts and places it on the board. Start picks the delay,
 * Load waits it out and LoadNow does the work. On success the hook, the loaded flag and the event
 * follow in that order.
 */
#include "game/nUI/nBoot/BootLevelLoader.h"

#include "game/Ads/GDPRScript.h"
#include "game/GameLog.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nBoot/BootScene.h"

namespace nUI::nBoot {

using nGame::nData::PersistentData;

void BootLevelLoader::Start() {
    const bool wait = PersistentData::SessionCount().Value() != 0 && nGame::nController::GameManager::isFirstLoad;
    StartCoroutine(Load(wait ? FIRST_LOAD_DELAY : 0.0f));
}

engine::Routine BootLevelLoader::Load(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    LoadNow();
}

void BootLevelLoader::LoadNow() {
    // The saved level counts from zero: a saved 4 loads "level 5".
    const int number = PersistentData::PlayingLevel().Value() + 1;
    const std::string key = KeyOf(number);
    nGame::nLevel::LevelReadResult read = nGame::nLevel::LevelLoader::LoadKey(key);
    if (!read.Ok()) {
        GameLog::LogError("cannot load the level '" + key + "'");
        nGame::nController::GameManager::ShowText(
            nLocalization::LocalizationController::GetText("UI_LOAD_LEVEL_ERROR", {std::to_string(number)}), false);
        // Leaving here keeps loaded false and raises no event.
        return;
    }
    nGame::nLevel::BuiltLevel built = nGame::nController::PlayScene::PlaceLevel(*read.level, key);
    if (BootScene::onLevelPlaced) BootScene::onLevelPlaced(built);
    loaded = true;
    if (Ads::GDPRScript* gdpr = Ads::GDPRScript::Instance()) gdpr->isLoadLevelSuccess = true;
    // Raised last, so listeners find the level placed and IsLoaded already true.
    nGame::nGameEvent::EventDispatcher::Raise(nGame::nGameEvent::EventLoadNewLevel{});
}

}  // namespace nUI::nBoot
