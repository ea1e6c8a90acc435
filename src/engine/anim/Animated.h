#pragma once
// Base of the animation stand-ins. They advance together once per frame,
// after the components' Update and before routines resume, so a routine that
// set a trigger and waited a frame reads the new state. Events call hooks
// registered by name; an event nobody hooked logs a warning once.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/Component.h"

namespace engine {

class Animated : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    UpdateMode updateMode = UpdateMode::Normal;

    void AddEventHook(const std::string& eventName, std::function<void()> hook);
    void RemoveEventHook(const std::string& eventName);

    // Advances by `seconds` of animation time at once (tests, warm-ups).
    void Advance(float seconds) { Tick(seconds); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Tick(float dt) = 0;
    void FireEvent(const std::string& eventName);

private:
    friend struct AnimationSystem;
    std::map<std::string, std::function<void()>> hooks;
    std::set<std::string> warned;
};

}  // namespace engine
