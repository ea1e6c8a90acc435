#pragma once
// Small components that animation events call: a completion callback, a sound
// and a vibration pulse on activation.
#include <functional>

#include "engine/Component.h"
#include "game/nGame/nController/SoundController.h"

namespace nUI::nWidget {

class AnimComplete : public engine::Component {
public:
    std::function<void()> onComplete;
    void OnComplete() {
        if (onComplete) onComplete();
    }
};

class PlaySound : public engine::Component {
public:
    nGame::nController::SoundController::SoundType sound = nGame::nController::SoundController::SoundType::BUTTON;
    void Play();
};

// With ignoreFirstTime, activations alternate: silent, pulse, silent, ...
class AnimPlayVibration : public engine::Component {
public:
    enum class VibrationType { None = 0, Star = 1 };
    VibrationType vibrationType = VibrationType::None;
    bool ignoreFirstTime = true;
    bool isFirstTime = true;

protected:
    void OnEnable() override;
};

}  // namespace nUI::nWidget
