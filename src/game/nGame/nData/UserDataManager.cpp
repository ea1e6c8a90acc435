/*
 * Runs the data handlers' life cycle: one manager registers itself, prepares saved state, lists
 * the handlers and then walks that list for load, frame, pause, resume and quit. The list is empty
 * until Start fills it, so a walk before then does nothing.
 */
#include "game/nGame/nData/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nLocalization/LocalizationController.h"

namespace nGame::nData {

// Null while no manager is registered, so callers must allow for that.
UserDataManager* DataHandler::_Manager() {
    return UserDataManager::Instance();
}

void UserDataManager::Awake() {
    // A second copy would not replace the first.
    if (!instance) instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    if (!config) config = &nConfig::GameAllConfig::Instance();
}

void UserDataManager::OnDestroy() {
    // Only the registered manager clears the reference; an extra copy going away leaves the first
    // one reachable.
    if (instance.Get() == this) instance.Reset();
}

void UserDataManager::Start() {
    PersistentData::Init();
    GetDataHanlders();
    OnLoad();
    nLocalization::LocalizationController::InitLocalization();
}

void UserDataManager::GetDataHanlders() {
    // Assigning the whole list means a repeated call rebuilds it without duplicates.
    dataHandlers = {allDataHandler, boatRace,    tournament, winStreak, battlePass,     iceQuest,       screwCollection,
                    luckyWheel,     dailyReward, sale,       turboRace, missionControl, missionPursuit, collection};
}

void UserDataManager::OnLoad() {
    // Nothing is caught: a handler that fails stops this step for the handlers after it.
    for (auto& handler : dataHandlers)
        handler->OnLoad();
}

void UserDataManager::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    for (auto& handler : dataHandlers)
        handler->OnUpdate(deltaTime);
}

void UserDataManager::OnApplicationPause(bool paused) {
    if (!paused) {
        OnRemuse();
        return;
    }
    for (auto& handler : dataHandlers)
        handler->OnPause();
}

void UserDataManager::OnRemuse() {
    for (auto& handler : dataHandlers)
        handler->OnResume();
}

void UserDataManager::OnApplicationQuit() {
    for (auto& handler : dataHandlers)
        handler->OnQuit();
}

}  // namespace nGame::nData
