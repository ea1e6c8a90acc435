/*
 * Reads state machines from JSON and runs them. Parse resolves every state, clip and parameter
 * name up front, so the running code can look them up without handling failures. Each Tick takes
 * at most one transition, advances the state's time, fires the events passed and then samples the
 * clip. Every state is entered through Enter, whether by reset, Play or transition. The current
 * state is a raw pointer into the shared controller, so it must be reset whenever the controller
 * is replaced.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

// ---- controller ----

const AnimatorController::State* AnimatorController::FindState(const std::string& n) const {
    // The result points into the states vector and is valid only while that vector is alive and
    // unchanged. With duplicate names the first one wins.
    for (const State& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

std::optional<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& name) {
    try {
        auto j = nlohmann::json::parse(text);
        AnimatorController c;
        // Parameters and states are read before transitions, because each transition is checked
        // against both lists.
        for (auto& jp : j.value("parameters", nlohmann::json::array())) {
            Parameter p;
            p.name = jp.at("name").get<std::string>();
            std::string type = jp.value("type", std::string("bool"));
            if (type != "bool" && type != "trigger") throw std::runtime_error("unknown parameter type '" + type + "'");
            p.isTrigger = type == "trigger";
            p.defaultBool = jp.value("default", false);
            c.parameters.push_back(p);
        }
        for (auto& js : j.at("states")) {
            State s;
            s.name = js.at("name").get<std::string>();
            if (js.contains("clip")) {
                s.clip = AnimationClip::Load(js.at("clip").get<std::string>());
                if (!s.clip) throw std::runtime_error("state '" + s.name + "' names a clip that does not load");
                s.length = s.clip->length;
                s.loop = s.clip->loop;
                s.events = s.clip->events;
            }
            // The clip's values serve as defaults that the state may override. If a state gives
            // length 2 to a 0.5 second clip, Sample clamps and the last pose holds for the
            // remaining 1.5 seconds.
            s.length = js.value("length", s.length);
            s.loop = js.value("loop", s.loop);
            s.speed = js.value("speed", 1.0f);
            if (s.length < 0) throw std::runtime_error("state '" + s.name + "' has a negative length");
            for (auto& je : js.value("events", nlohmann::json::array()))
                s.events.push_back({je.at("t").get<float>(), je.at("name").get<std::string>()});
            // The clip's events were added first, so at equal times they fire before the state's
            // own.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            c.states.push_back(std::move(s));
        }
        if (c.states.empty()) throw std::runtime_error("no states");
        // The first state is the default when none is named; front() needs the check for an empty
        // list above.
        c.defaultState = j.value("defaultState", c.states.front().name);
        if (!c.FindState(c.defaultState)) throw std::runtime_error("unknown default state '" + c.defaultState + "'");
        for (auto& jt : j.value("transitions", nlohmann::json::array())) {
            Transition t;
            t.from = jt.value("from", std::string("any"));
            t.to = jt.at("to").get<std::string>();
            if (!c.FindState(t.to)) throw std::runtime_error("transition to unknown state '" + t.to + "'");
            if (t.from != "any" && !c.FindState(t.from))
                throw std::runtime_error("transition from unknown state '" + t.from + "'");
            if (jt.contains("exitTime")) t.exitTime = jt.at("exitTime").get<float>();
            for (auto& jc : jt.value("conditions", nlohmann::json::array())) {
                Condition cond{jc.at("param").get<std::string>(), jc.value("value", true)};
                auto known = std::find_if(c.parameters.begin(), c.parameters.end(),
                                          [&](const Parameter& p) { return p.name == cond.param; });
                if (known == c.parameters.end()) throw std::runtime_error("unknown parameter '" + cond.param + "'");
                t.conditions.push_back(cond);
            }
            c.transitions.push_back(std::move(t));
        }
        return c;
    } catch (const std::exception& e) {
        Log::Error("Animator controller '{}' is not valid: {}", name, e.what());
        return std::nullopt;
    }
}

// As with clips, failures are not cached. A cached controller also holds its clips, so clearing
// the clip cache does not change the ones it uses.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& key) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto text = Resources::LoadText(key);
    if (!text) return nullptr;
    auto c = Parse(*text, key);
    if (!c) return nullptr;
    auto shared = std::make_shared<const AnimatorController>(std::move(*c));
    cache[key] = shared;
    return shared;
}

// ---- animator ----

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    // Until this runs, the current state may still point into the controller just released.
    ResetToDefault();
}

// When loading fails, the existing controller, state and parameters stay as they were.
bool Animator::LoadController(const std::string& key) {
    auto c = AnimatorController::Load(key);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

void Animator::OnEnable() {
    Animated::OnEnable();
    // The test for a missing state makes the first enable start the machine even when state is to
    // be kept.
    if (!keepStateOnDisable || !current) ResetToDefault();
}

// Bools get their declared defaults, while the trigger map starts empty and gains an entry only
// when a trigger is raised. Without a controller everything stays cleared.
void Animator::ResetToDefault() {
    bools.clear();
    triggers.clear();
    current = nullptr;
    time = 0;
    if (!controller) return;
    for (auto& p : controller->parameters)
        if (!p.isTrigger) bools[p.name] = p.defaultBool;
    Enter(controller->FindState(controller->defaultState), 0);
}

// The kind must match as well as the name, so SetBool on a trigger is refused with a warning, as
// is any set call without a controller.
bool Animator::KnownParameter(const std::string& name, bool trigger) const {
    if (controller)
        for (auto& p : controller->parameters)
            if (p.name == name && p.isTrigger == trigger) return true;
    Log::Warning("Animator on '{}': parameter '{}' does not exist", Name(), name);
    return false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (KnownParameter(name, false)) bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

// A trigger stays raised until a transition using it is taken, it is reset, or the animator starts
// over. Raising it twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
    if (KnownParameter(name, true)) triggers[name] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    triggers.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

// Normalized time is a fraction of the state's length: 0.5 on a 2 second state starts at 1 second.
// Parameters and raised triggers are left alone.
void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorController::State* s = controller ? controller->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("Animator on '{}': no state '{}'", Name(), state);
        return;
    }
    Enter(s, normalizedTime * s->length);
}

// Sampling at once shows the new pose without waiting for the next Tick. The justEntered flag lets
// that Tick include events lying exactly on the start time, such as one at 0.
void Animator::Enter(const AnimatorController::State* s, float t) {
    current = s;
    time = t;
    justEntered = true;
    if (current && current->clip) current->clip->Sample(GetGameObject(), time);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!current) return info;
    info.name = current->name;
    info.length = current->length;
    info.loop = current->loop;
    // Time is not wrapped for loops, so 3 seconds into a 2 second state gives 1.5. A state of zero
    // length counts as finished, which lets an exit time of 1 pass immediately.
    info.normalizedTime = current->length > 0 ? time / current->length : 1.0f;
    return info;
}

// All conditions must hold, and an empty list holds by itself, leaving only the exit time to
// decide. For triggers the wanted value is ignored; being raised is what counts.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        // A trigger that is not raised is usually absent from the map, so the declarations decide
        // its kind.
        bool isTrigger =
            triggers.count(c.param) > 0 || std::any_of(controller->parameters.begin(), controller->parameters.end(),
                                                       [&](auto& p) { return p.name == c.param && p.isTrigger; });
        if (isTrigger ? !IsTriggerSet(c.param) : GetBool(c.param) != c.value) return false;
    }
    if (t.exitTime && GetCurrentAnimatorStateInfo().normalizedTime + 1e-5f < *t.exitTime) return false;
    return true;
}

// Fires events later than from and up to to, or including from right after entry. Both ends use
// the same tolerance, so adjoining windows do not fire an event twice.
void Animator::FireEventsBetween(float from, float to, bool includeFrom) {
    const auto& events = current->events;
    if (events.empty()) return;
    const float len = current->length;
    int firstCycle = 0, lastCycle = 0;
    if (current->loop && len > 0) {
        // Looping time keeps growing, so events are repeated per cycle. With length 1, an event at
        // 0.2 and a step from 0.9 to 1.3, cycles 0 and 1 are tried and only 1.2 falls inside. The
        // cap bounds the work after a huge step.
        firstCycle = static_cast<int>(std::floor(from / len));
        lastCycle = std::min(firstCycle + 100, static_cast<int>(std::floor(to / len)));
    }
    const AnimatorController::State* state = current;
    for (int c = firstCycle; c <= lastCycle; ++c)
        for (const AnimationEvent& e : events) {
            float at = e.time + static_cast<float>(c) * len;
            bool after = includeFrom ? at >= from - 1e-5f : at > from + 1e-5f;
            if (after && at <= to + 1e-5f) {
                FireEvent(e.name);
                // A hook may have changed the state; the rest of these events are no longer due.
                if (current != state) return;
            }
        }
}

void Animator::Tick(float dt) {
    if (!controller) return;
    if (!current) ResetToDefault();
    // The first pass looks at any-state transitions only, the second at those leaving the current
    // state; within a pass, controller order decides.
    for (int pass = 0; pass < 2; ++pass) {
        bool anyPass = pass == 0;
        bool taken = false;
        for (const auto& t : controller->transitions) {
            if (anyPass != (t.from == "any")) continue;
            if (!anyPass && t.from != current->name) continue;
            if (anyPass && t.to == current->name) continue;  // an any-state transition never restarts its target
            if (!ConditionsHold(t)) continue;
            // Only the taken transition uses up its triggers; those of rejected transitions stay
            // raised. Bool values live in the other map and are untouched.
            for (const auto& c : t.conditions)
                triggers.erase(c.param);
            Enter(controller->FindState(t.to), 0);
            taken = true;
            break;
        }
        if (taken) break;
    }
    // Read after the transition, so a newly entered state begins its event window at 0 and
    // receives the whole time step.
    float from = time;
    bool includeFrom = justEntered;
    // Cleared before events fire, because a hook may call Play and set it again for the next Tick.
    justEntered = false;
    time += dt * speed * current->speed;
    FireEventsBetween(from, time, includeFrom);
    if (current->clip) {
        // The state and time are read again here, so a hook's change of state is what gets
        // sampled. A loop wraps, 2.5 seconds of a 1 second state giving 0.5, while other states
        // rely on the clamp in Sample.
        float t = current->loop && current->length > 0 ? std::fmod(time, current->length) : time;
        current->clip->Sample(GetGameObject(), t);
    }
}

}  // namespace engine
