#pragma once
// A burst of screws in random colours flying to a target; always totalScrew
// of them, whatever the value.
#include <string>

#include "engine/Ref.h"
#include "game/nUI/nTween/TweenUI.h"

namespace nUI::nTween {

class TweenScrewCollectionOld : public TweenUI {
public:
    std::string prefab = "FlyScrew";
    int totalScrew = 10;
    engine::Vector3 punchScale{0.1f, 0.1f, 0.1f};
    int value = 0;
    engine::Ref<engine::Transform> finishPoint;
    int count = 0;

    void Setup(const std::string& sprite, int value, engine::Transform* endPoint) override;
    void Play() override;
};

}  // namespace nUI::nTween
