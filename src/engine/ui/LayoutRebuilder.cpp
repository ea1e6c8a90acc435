/*
 * Flattens the active part of a rect tree into a parent-first list of nodes that carry an enabled
 * layout group or size fitter. RebuildTree then sweeps that list twice per axis: backwards to
 * compute inputs, forwards to apply them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiKinds.h"

namespace engine {

namespace {
struct LayoutNode {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// An inactive object ends the walk for its whole subtree, whereas an active one without a rect is
// skipped but its children are still visited.
void Gather(Transform* t, std::vector<LayoutNode>& out) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    if (go->GetRectTransform()) {
        LayoutNode n;
        for (auto& c : go->Components()) {
            const uint32_t kinds = detail::KindsOf(c.get());
            if (!(kinds & (detail::KIND_LAYOUT_GROUP | detail::KIND_SIZE_FITTER)) || !c->IsEnabled()) continue;
            if (kinds & detail::KIND_LAYOUT_GROUP)
                n.group = static_cast<LayoutGroup*>(c.get());
            else
                n.fitter = static_cast<ContentSizeFitter*>(c.get());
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
        // A parent comes first, so its children already have their given size when they lay out
        // their own. The fitter precedes the group on the same object for the same reason.
        for (auto& n : nodes) {
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}

}  // namespace engine
