#pragma once
// A finger's tap on a UI object: down and up at the centre of its rectangle, through the real hit test.
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace gametest {

inline void TapCentreOf(engine::GameObject* go) {
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    go->GetRectTransform()->GetWorldCorners(c);
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine::EventSystem::PointerDown(0, at);
    engine::EventSystem::PointerUp(0, at);
}

}  // namespace gametest
