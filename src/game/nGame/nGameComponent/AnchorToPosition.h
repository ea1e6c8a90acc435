#pragma once
// Keeps an object at the right edge of a stretched sprite: once, before its
// first frame, it moves to half the sprite's drawn width plus an offset.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nGame::nGameComponent {

class AnchorToPosition : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vector3 anchorPosition;
    engine::Vector2 previousSize;

protected:
    void Start() override;
};

}  // namespace nGame::nGameComponent
