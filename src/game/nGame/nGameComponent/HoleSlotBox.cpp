/*
 * Draws the faint shape mark of a box slot and registers the template such slots are built from.
 * The template gives the slot its own renderer plus a child object for the mark. SetShape stores
 * the shape and shows or hides that child, and a landing screw hides it through InactiveHoleSlot.
 */
#include "game/nGame/nGameComponent/HoleSlotBox.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameLog.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nData/ScrewShapeConfig.h"

namespace nGame::nGameComponent {

void HoleSlotBox::SetShape(int shapeType, int colorType) {
    // Stored before the icon check, so a slot with no mark still tells Screw::SetHoleSlotBoxDone
    // its shape.
    shape = shapeType;
    engine::SpriteRenderer* icon = _rendererShape.Get();
    if (!icon) return;
    if (shapeType == static_cast<int>(nData::eScrewShape::Phillips)) {
        icon->GetGameObject()->SetActive(false);
        return;
    }
    // Switched on again because an earlier Phillips shape or a landed screw may have hidden it.
    icon->GetGameObject()->SetActive(true);
    if (const auto* s = nData::ScrewShapeConfig::GetConfig(shapeType)) icon->sprite = s->sprite;
    // Faint and small, an outline of what goes there: a full-colour mark looked like a screw already placed.
    if (const auto* c = nData::GameColorConfig::GetConfig(colorType)) {
        icon->color = c->colorScrew;
        // Must follow the colour copy, which overwrites alpha too.
        icon->color.a = EMPTY_MARK_ALPHA;
    }
    icon->GetTransform()->SetLocalScale({EMPTY_MARK_SCALE, EMPTY_MARK_SCALE, 1});
}

void HoleSlotBox::InactiveHoleSlot() {
    GameLog::Log("InactiveHoleSlot");
    if (auto* icon = _rendererShape.Get()) icon->GetGameObject()->SetActive(false);
}

void HoleSlotBox::RegisterBoxTemplate() {
    if (engine::Templates::Has(BOX_TEMPLATE)) return;
    engine::Templates::Register(BOX_TEMPLATE, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create("HoleSlotBox", parent);
        auto* slot = go->AddComponent<HoleSlotBox>();
        slot->_renderer = go->AddComponent<engine::SpriteRenderer>();
        slot->_renderer->sprite = "box/slot_box";
        engine::GameObject* icon = engine::GameObject::Create("Shape", go);
        slot->_rendererShape = icon->AddComponent<engine::SpriteRenderer>();
        return go;
    });
}

}  // namespace nGame::nGameComponent
