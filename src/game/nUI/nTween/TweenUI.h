#pragma once
// Base of every fly effect: spawned (waiting for its group's turn), playing,
// then completed (its callback runs and its object is destroyed).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace nUI::nTween {

class TweenUI : public engine::Component {
public:
    bool isPlaying = false;
    std::function<void()> onComplete;

    // Prepares the effect without playing it.
    virtual void Setup(const std::string& sprite, int value, engine::Transform* endPoint) = 0;
    virtual void SetPlacement(const std::string& /*placement*/) {}
    virtual void Play() { isPlaying = true; }
    virtual void Stop();
    // The effect finished by itself: complete it and let the runner start the next group.
    virtual void End();
    virtual void OnComplete();
};

}  // namespace nUI::nTween
