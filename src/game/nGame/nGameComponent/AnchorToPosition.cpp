/*
 * Moves the object once to local x = half the sprite's width plus the offset: width 4 and offset 1
 * give 3.
 */
#include "game/nGame/nGameComponent/AnchorToPosition.h"

#include "engine/Transform.h"

namespace nGame::nGameComponent {

void AnchorToPosition::Start() {
    engine::SpriteRenderer* sr = spriteRenderer.Get();
    if (!sr) return;
    previousSize = sr->size;
    GetTransform()->SetLocalPosition({previousSize.x * 0.5f + anchorPosition.x, anchorPosition.y, anchorPosition.z});
}

}  // namespace nGame::nGameComponent
