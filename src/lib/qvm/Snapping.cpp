#include "lib/qvm/Snapping.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace lib::qvm {

float GridSnap::Snap(float value, float gridSize) {
    if (!(gridSize > 0)) return value;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) / gridSize) * gridSize);
}

engine::Vector3 GridSnap::Snap(engine::Vector3 p, float gridSize) {
    return {Snap(p.x, gridSize), Snap(p.y, gridSize), Snap(p.z, gridSize)};
}

void GridSnap::SnapToGrid() {
    engine::Transform* t = GetTransform();
    t->SetPosition(Snap(t->Position(), gridSize));
}

bool ObjectSnapper::TrySnapToTarget() {
    gojToSnap = {};
    engine::Transform* t = GetTransform();
    const engine::Vector3 at = t->Position();
    // Its own collider always overlaps its centre; snapping onto itself would never move it.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({at.x, at.y}, snapRadius, snapLayer)) {
        engine::GameObject* target = c->GetGameObject();
        if (target == GetGameObject()) continue;
        gojToSnap = target;
        t->SetPosition(target->GetTransform()->Position());
        return true;
    }
    return false;
}

}  // namespace lib::qvm
