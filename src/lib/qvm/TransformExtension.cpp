/*
 * Lays out or clears a transform's children and rotates 2D vectors; a null transform is ignored.
 */
#include "lib/qvm/TransformExtension.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"

namespace lib::qvm {

void TransformExtension::RepositionChildHorizontal(engine::Transform* t, float space) {
    if (!t) return;
    int n = t->ChildCount();
    // Three children with space 100 land at -100, 0 and 100; four land at -150, -50, 50 and 150.
    for (int i = 0; i < n; ++i)
        t->GetChild(i)->SetLocalPosition({i * space - (n - 1) * space / 2.0f, 0, 0});
}

void TransformExtension::DestroyAllChildren(engine::Transform* t) {
    if (!t) return;
    std::vector<engine::Transform*> children = t->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        engine::Destroy((*it)->GetGameObject());
}

// (1, 0) by 90 degrees gives (0, 1), up to rounding.
engine::Vector2 Vector2Extension::Rotate(engine::Vector2 v, float degrees) {
    double r = degrees * M_PI / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace lib::qvm
