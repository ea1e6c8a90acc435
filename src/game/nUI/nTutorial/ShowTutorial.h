#pragma once
// A short picture sequence hung in a frame: closed once it is created, and
// opened by a control that pops the pictures in one after the other.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace nUI::nTutorial {

class ShowTutorial : public engine::Component {
public:
    static constexpr float POP_SECONDS = 0.3f;
    static constexpr float POP_STAGGER_SECONDS = 0.15f;

    std::vector<engine::Ref<engine::Transform>> arTutorial;  // the pictures, in showing order
    engine::Ref<engine::GameObject> goTutorial;              // their frame

    void ShowTutorialAnimation();
    void OnCloseTutorial();

protected:
    // Once after creation: the frame's dimming and the closed state.
    void Start() override;
};

}  // namespace nUI::nTutorial
