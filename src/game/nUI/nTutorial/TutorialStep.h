#pragma once
// One step of the in-level tutorial: what it points at, how big its mark is,
// what a tap on the mark does and the instruction shown above it.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace nUI::nTutorial {

struct TutorialStep {
    // A tap target placed over a board object; its tap runs `action`.
    static constexpr int GROUP_TAP = 1;
    // A dark screen with a hole over a widget, used through the hole.
    static constexpr int GROUP_HIGHLIGHT = 2;

    int id = 0;  // the step's number within its tutorial
    int group = GROUP_TAP;
    engine::Ref<engine::Transform> target;
    // The mark's size in canvas units; for a highlight the smaller side is also the hole's radius.
    engine::Vector2 size{100, 100};
    std::function<void()> action;
    std::string text;
};

}  // namespace nUI::nTutorial
