#pragma once
// The fly-effect runner of the game scene: holds the reward fly effects handed
// to it and plays them only while the home screen is the only panel showing,
// one priority group at a time; when none is left it raises
// EventTweenHomeIconComplete, on which the home popup queue shows its next popup.
//
// This is the part the panels and the home popup queue rely on; spawning the
// effects from their templates comes with the fly effects themselves.
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/nUI/nTween/TweenObject.h"
#include "game/nUI/nTween/TweenUI.h"

namespace nUI::nTween {

class TweenManager : public engine::Component {
public:
    struct TweenItemGroup {
        std::vector<TweenObject> items;  // effects that play together
    };

    // The live runner, or nullptr.
    static TweenManager* instance() { return instanceRef.Get(); }

    // Highest priority first; only items listed here are ever played, counted or stopped.
    std::vector<TweenItemGroup> tweenPriority;
    std::map<TweenObject, engine::Ref<TweenUI>> _tweenUIDict;
    engine::RoutineHandle checkCoroutine;
    // The first check after the scene loads waits an extra half second.
    bool reloadLock = true;

    // Any live listed effect is playing.
    bool IsRunningTween() const;
    // Restarts the check when only the home screen shows; otherwise nothing.
    void RunRemainTween();
    // Every playing listed effect stops (its callback runs, it is destroyed); unplayed ones stay.
    void FinishAllTween();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TweenUI* Live(TweenObject item) const;
    engine::Routine IECheckTween();
    static inline engine::Ref<TweenManager> instanceRef;
};

}  // namespace nUI::nTween
