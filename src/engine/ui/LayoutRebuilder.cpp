#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
struct LayoutNode {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

void Gather(Transform* t, std::vector<LayoutNode>& out) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    if (dynamic_cast<RectTransform*>(t)) {
        LayoutNode n;
        for (auto& c : go->Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* g = dynamic_cast<LayoutGroup*>(c.get()))
                n.group = g;
            else if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()))
                n.fitter = f;
        }
        if (n.group || n.fitter) out.push_back(n);
    }
    for (Transform* c : t->Children())
        Gather(c, out);
}
}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform* root) {
    if (!root) return;
    std::vector<LayoutNode> nodes;
    Gather(root, nodes);
    if (nodes.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        // Pre-order reversed visits children before their parents.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        for (auto& n : nodes) {
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}

}  // namespace engine
