#pragma once
// The lives: the count and its widget, the one-life refill countdown, the
// unlimited-lives badge, and DecreaseLive, the single way out of a level that
// was not won. A scene singleton, so it is made again at every scene load;
// the countdown outlives it in the saved LiveCounter and LastActiveTime, which
// are written at every level end, pause and quit.
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "lib/qvm/sSingleton.h"

namespace nGame::nController {

class LiveController : public lib::qvm::sSingleton<LiveController> {
public:
    static constexpr int TIME_WAIT_PER_LIVE = 1800;
    static constexpr int LIVE_MAX = 5;
    static constexpr int LIVE_MAX_BATTLE_PASS = 8;
    static constexpr const char* TEMPLATE = "LiveController";

    engine::Ref<engine::Label> txtLive;
    engine::Ref<engine::Label> txtTime;
    engine::Ref<engine::GameObject> goLiveUnlimited;
    engine::Ref<engine::GameObject> liveObj;
    int waitTime = TIME_WAIT_PER_LIVE;
    int maxLive = LIVE_MAX;
    bool isCounter = true;

    int MaxLive() const { return maxLive; }
    // Offline catch-up: grants the lives earned since the last save. With isShow,
    // opens the out-of-lives popup first when no life is left.
    void CheckLive(bool isShow);
    void LoadLive(bool isResetCounter);
    // Starts the once-a-second countdown; ignored while one already runs.
    void StartTimeCounter();
    void IncreaseLive(int count);
    // Ends a level that was not won: spends a life (unless lives are unlimited
    // or the level is special) and reloads the scene, or keeps the player in the
    // level with the out-of-lives popup when the last life went on a retry.
    void DecreaseLive(bool isRetry);
    // Whole seconds from now until the time text; 0 for an empty one.
    static int CountTimeUnlimited(const std::optional<std::string>& time);
    void ShowButtonLive();
    void HideButtonLive();
    engine::RectTransform* GetLiveRect() const;
    bool IsCounting() const { return counting; }

    // The lives widget of the top bar.
    static LiveController* Create(engine::GameObject* parent);

protected:
    void Start() override;
    void OnDestroy() override;
    bool listening = false;  // this copy's listeners are on the event bus
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnGetHeartUnlimited(const nGameEvent::EventGetHeartUnlimited&);
    void OnResetBattlePass(const nGameEvent::EventResetBattlePass&);
    void SaveCounter();
    void ShowFull();
    void ShowCount();
    static void ReloadScene();
    static void ShowInterstitial(std::function<void()> then);
    static engine::Routine CountDown(engine::Ref<LiveController> self);

    engine::RoutineHandle chain;
    bool counting = false;
};

}  // namespace nGame::nController
