#pragma once
// The state-machine animator stand-in. A controller (JSON under assets/anim/)
// names bool and trigger parameters, states with lengths (or clips) and the
// transitions between them:
//
//   { "parameters": [ { "name": "FadeIn", "type": "trigger" }, { "name": "On", "type": "bool" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "length": 1, "loop": true },
//                 { "name": "Show", "clip": "anim/popup_show", "events": [ { "t": 0.2, "name": "Sfx" } ] } ],
//     "transitions": [ { "from": "any", "to": "Show", "conditions": [ { "param": "FadeIn" } ] },
//                      { "from": "Show", "to": "Idle", "exitTime": 1 } ] }
//
// Each frame the first transition whose conditions hold (any-state ones first)
// is taken and its triggers are used up; then the state's time advances and
// the events passed are fired. Transitions are instant. Disabling the animator
// pauses it; enabling it again starts over from the default state.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorController {
    struct Parameter {
        std::string name;
        bool isTrigger = false;
        bool defaultBool = false;
    };
    struct Condition {
        std::string param;
        bool value = true;  // bools: the value wanted; triggers: always set
    };
    struct Transition {
        std::string from;  // "any" for any state
        std::string to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  // normalized time the state must reach
    };
    struct State {
        std::string name;
        float length = 1;
        bool loop = false;
        float speed = 1;
        std::shared_ptr<const AnimationClip> clip;
        std::vector<AnimationEvent> events;  // the clip's and the state's own, sorted
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;

    const State* FindState(const std::string& name) const;
    static std::optional<AnimatorController> Parse(const std::string& json, const std::string& name);
    // Loads (once) the controller asset at `key`; nullptr if missing or bad.
    static std::shared_ptr<const AnimatorController> Load(const std::string& key);
};

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds, at speed 1
    float normalizedTime = 0;  // keeps growing past 1 on a state that does not loop
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Animated {
public:
    float speed = 1;
    // Keep state and parameters while disabled instead of starting over.
    bool keepStateOnDisable = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool LoadController(const std::string& key);
    bool HasController() const { return static_cast<bool>(controller); }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Jumps to a state now (time from its normalized start).
    void Play(const std::string& state, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

protected:
    void OnEnable() override;
    void Tick(float dt) override;

private:
    void ResetToDefault();
    void Enter(const AnimatorController::State* s, float time);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void FireEventsBetween(float from, float to, bool includeFrom);
    bool KnownParameter(const std::string& name, bool trigger) const;

    std::shared_ptr<const AnimatorController> controller;
    const AnimatorController::State* current = nullptr;
    float time = 0;
    bool justEntered = false;
    std::map<std::string, bool> bools;
    std::map<std::string, bool> triggers;
};

}  // namespace engine
