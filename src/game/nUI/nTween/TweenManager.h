#pragma once
// The fly-effect runner of the game scene: holds the reward fly effects handed
// to it and plays them only while the home screen is the only panel showing,
// one priority group at a time; when none is left it raises
// EventTweenHomeIconComplete, on which the home popup queue shows its next popup.
//
// A scene component: a new game scene makes a new runner, so effects never
// outlive a scene load.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/nUI/nTween/TweenCollection.h"
#include "game/nUI/nTween/TweenObject.h"
#include "game/nUI/nTween/TweenUI.h"

namespace nUI::nTween {

class TweenMissionNotification;

class TweenManager : public engine::Component {
public:
    struct TweenItemGroup {
        std::vector<TweenObject> items;  // effects that play together
    };

    // The live runner, or nullptr.
    static TweenManager* instance() { return instanceRef.Get(); }

    TweenCollection _tweenCollection = TweenCollection::Default();
    // Highest priority first; only items listed here are ever played, counted or stopped.
    std::vector<TweenItemGroup> tweenPriority;
    TweenObject _lastItem = TweenObject::None;
    int _lastValue = 0;
    engine::Ref<engine::Transform> _lastEndpoint;
    std::map<TweenObject, engine::Ref<TweenUI>> _tweenUIDict;
    engine::RoutineHandle checkCoroutine;
    // The first check after the scene loads waits an extra half second.
    bool reloadLock = true;

    // Creates an effect (without playing it) under the runner and registers it
    // for item, replacing the earlier one; null when its row or template is missing.
    TweenUI* Spawn(TweenObject item, int value, engine::Transform* endPoint, std::function<void()> onComplete = {},
                   std::optional<std::string> placement = std::nullopt);
    // The mission progress banner, made on first use and registered for MissionNotification.
    TweenMissionNotification* tweenMissionNotification();
    // Spawns the latest item again, for trying effects out.
    void TestSpawn();
    static float InOutSine(float t);
    static float InBack(float t);

    // Any live listed effect is playing.
    bool IsRunningTween() const;
    // Any live listed effect is playing or waiting for its turn.
    bool IsHaveTween() const;
    // Restarts the check when only the home screen shows; otherwise nothing.
    void RunRemainTween();
    // Every playing listed effect stops (its callback runs, it is destroyed); unplayed ones stay.
    void FinishAllTween();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TweenUI* Live(TweenObject item) const;
    void Register(TweenObject item, TweenUI* effect);
    engine::Ref<TweenMissionNotification> spawned;
    engine::Routine IECheckTween();
    static inline engine::Ref<TweenManager> instanceRef;
};

}  // namespace nUI::nTween
