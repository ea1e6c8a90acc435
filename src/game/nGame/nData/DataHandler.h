#pragma once
// Base of every feature's data handler: the feature's rules, schedule and
// saved-state logic, driven by UserDataManager. The steps run in this order
// over a run: OnLoad once at start-up, OnUpdate every frame with the frame's
// elapsed game time, and OnPause / OnResume / OnQuit as the application does.
#include "game/nGame/nGameEvent/EventDispatcher.h"

namespace nGame::nData {

class UserDataManager;

class DataHandler {
public:
    virtual ~DataHandler() = default;
    virtual void OnLoad() {}
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnQuit() {}
    virtual void OnPause() {}
    virtual void OnResume() {}

protected:
    static UserDataManager* _Manager();
    template <typename T>
    static void Raise(const T& record) {
        nGameEvent::EventDispatcher::Raise(record);
    }
};

}  // namespace nGame::nData
