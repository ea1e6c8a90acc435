/*
 * Flattens the active canvas trees into one sorted list of nodes, then turns the drawn ones into
 * items with world corners and a final colour. Walker goes depth first from each root canvas,
 * handing down the matrix, rect, group settings and clip in a WalkState. Batch and index counters
 * are shared by all roots in one walk, so the sort has a unique key for each node. UiDrawList
 * skips nodes that are not drawn, but they stay in the UiWalk result.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiKinds.h"

namespace engine {

namespace {

// What a node inherits from its ancestors. Visit takes it by value, so changes reach the object's
// own subtree and not its siblings.
struct WalkState {
    Matrix4x4 parentWorld;
    Rect parentRect;
    int sortingOrder = 0;
    int batch = 0;
    float alpha = 1;
    bool raycastable = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

// Rects that do not meet give size 0, not a negative one: x 0..10 against 20..30 yields x 20,
// width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Corners go round the rect: (min, min), (min, max), (max, max), (max, min) in local space.
void Corners(const Matrix4x4& m, const Rect& r, Vector3 c[4]) {
    c[0] = m.MultiplyPoint({r.x, r.y, 0});
    c[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    c[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    c[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

// Axis-aligned box around the transformed rect. A 10 by 10 square turned by 45 degrees gives a box
// about 14.1 wide, so a rotated mask clips to more than its own shape.
Rect BoundsOf(const Matrix4x4& m, const Rect& r) {
    Vector3 c[4];
    Corners(m, r, c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

class Walker {
public:
    explicit Walker(std::vector<UiNode>& out) : nodes(out) {}
    std::vector<UiNode>& nodes;
    int nextBatch = 0;
    int nextIndex = 0;

    void Visit(GameObject* go, WalkState s, bool isRoot) {
        if (!go->ActiveInHierarchy()) return;
        RectTransform* rect = go->GetRectTransform();
        Matrix4x4 world;
        Rect ownRect;
        // A root takes its matrix from the transform. Below it, matrix and rect are worked out
        // from the parent values passed down, so a parent must be visited before its children.
        if (isRoot || !rect) {
            world = go->GetTransform()->LocalToWorldMatrix();
            ownRect = rect ? rect->GetRect() : Rect{};
        } else {
            world = s.parentWorld * rect->LocalMatrixIn(s.parentRect);
            ownRect = rect->RectIn(s.parentRect);
        }
        Graphic* graphic = nullptr;
        uint32_t graphicKinds = 0;
        InputField* input = nullptr;
        const Mask* mask = nullptr;
        // All components are read before a node is made, so a CanvasGroup or Mask listed after the
        // graphic still affects it.
        for (auto& c : go->Components()) {
            Component* comp = c.get();
            const uint32_t kinds = detail::KindsOf(comp);
            if (!kinds) continue;
            if (kinds & detail::KIND_CANVAS) {
                auto* canvas = static_cast<Canvas*>(comp);
                if (!canvas->IsEnabled()) return;  // a switched-off canvas hides its content
                if (!isRoot && canvas->overrideSorting) {
                    s.sortingOrder = canvas->sortingOrder;
                    // A new batch keeps the nested canvas's nodes together in the sort, even when
                    // its sortingOrder equals the parent's.
                    s.batch = nextBatch++;
                }
            } else if (kinds & detail::KIND_CANVAS_GROUP) {
                auto* group = static_cast<CanvasGroup*>(comp);
                if (!group->IsEnabled()) continue;
                // Drops the inherited group values before applying its own: under a parent at 0.5,
                // a group at 0.8 ends at 0.8, not 0.4. The clip stays inherited.
                if (group->ignoreParentGroups) {
                    s.alpha = 1;
                    s.raycastable = s.interactable = true;
                }
                s.alpha *= Mathf::Clamp01(group->alpha);
                s.raycastable = s.raycastable && group->blocksRaycasts;
                s.interactable = s.interactable && group->interactable;
            } else if (kinds & detail::KIND_GRAPHIC) {
                // The first enabled graphic wins, and without a RectTransform there is no rect to
                // draw.
                if (!graphic && comp->IsEnabled() && rect) {
                    graphic = static_cast<Graphic*>(comp);
                    graphicKinds = kinds;
                }
            } else if (kinds & detail::KIND_MASK) {
                if (comp->IsEnabled()) mask = static_cast<Mask*>(comp);
            } else if (kinds & detail::KIND_INPUT_FIELD) {
                if (comp->IsEnabled()) input = static_cast<InputField*>(comp);
            }
        }
        if (graphic) {
            UiNode n;
            n.graphic = graphic;
            if (graphicKinds & detail::KIND_IMAGE) {
                n.kind = UiNode::Kind::Image;
                n.image = static_cast<const Image*>(graphic);
            } else if (graphicKinds & detail::KIND_LABEL) {
                n.kind = UiNode::Kind::Label;
                n.label = static_cast<const Label*>(graphic);
            }
            Fill(n, s);
            n.world = world;
            n.rect = ownRect;
            // A mask with showMaskGraphic off still adds its node, only marked as not drawn.
            n.drawn = graphic->IsDrawn() && (!mask || mask->showMaskGraphic);
            nodes.push_back(n);
        }
        // Comes after the object's own node is filled, so a mask clips its children and caret but
        // not its own graphic. Nested masks narrow the clip further.
        if (mask && rect) {
            Rect r = BoundsOf(world, ownRect);
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
        s.parentWorld = world;
        s.parentRect = ownRect;
        for (Transform* child : go->GetTransform()->Children())
            Visit(child->GetGameObject(), s, false);
        // Added after the children, so the caret has a higher index and sorts above them within
        // the same batch.
        if (input && input->IsCaretVisible()) {
            UiNode n;
            n.kind = UiNode::Kind::Caret;
            n.input = input;
            Fill(n, s);
            n.raycastable = false;
            nodes.push_back(n);
        }
    }

private:
    void Fill(UiNode& n, const WalkState& s) {
        n.sortingOrder = s.sortingOrder;
        n.batch = s.batch;
        // Numbers nodes in visiting order, parents before children, which puts children on top in
        // the sort.
        n.index = nextIndex++;
        n.alpha = s.alpha;
        n.raycastable = s.raycastable;
        n.interactable = s.interactable;
        n.clipped = s.clipped;
        n.clip = s.clip;
    }
};

}  // namespace

std::vector<UiNode> UiWalk::Collect() {
    std::vector<UiNode> out;
    Collect(out);
    return out;
}

void UiWalk::Collect(std::vector<UiNode>& out) {
    out.clear();
    Walker w(out);
    for (Canvas* c : Canvas::RootCanvases()) {
        WalkState s;
        s.sortingOrder = c->sortingOrder;
        // Taken in root order, so of two roots with equal sortingOrder the later one sorts on top.
        s.batch = w.nextBatch++;
        // Groups above a root canvas still count.
        if (GameObject* p = c->GetGameObject()->Parent()) {
            s.alpha = CanvasGroup::EffectiveAlpha(p);
            s.raycastable = CanvasGroup::AllowsRaycasts(p);
            s.interactable = CanvasGroup::AllowsInteraction(p);
        }
        w.Visit(c->GetGameObject(), s, true);
    }
    // Batch is compared before index. If a nested canvas has the same order but batch 1 and holds
    // index 2, while its parent's batch 0 holds 0, 1 and 3, the result is 0, 1, 3, 2.
    auto before = [](const UiNode& a, const UiNode& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.batch != b.batch) return a.batch < b.batch;
        return a.index < b.index;
    };
    // Usually already in order: only canvases that override sorting move.
    if (!std::is_sorted(out.begin(), out.end(), before)) std::stable_sort(out.begin(), out.end(), before);
}

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<UiDrawItem> out;
    Collect(out);
    return out;
}

void UiDrawList::Collect(std::vector<UiDrawItem>& out) {
    out.clear();
    static std::vector<UiNode> nodes;  // main thread only; kept to reuse its storage
    UiWalk::Collect(nodes);
    for (const UiNode& n : nodes) {
        if (!n.drawn) continue;
        UiDrawItem item;
        item.node = n;
        if (n.kind == UiNode::Kind::Caret) {
            // Caret nodes carry no world matrix or rect of their own, so the corners come from the
            // input field.
            n.input->CaretWorldCorners(item.corners);
            item.color = n.input->caretColor;
        } else {
            Corners(n.world, n.rect, item.corners);
            item.color = n.graphic->color;
        }
        // Group alpha is applied to the item's copy, leaving the widget's colour alone: 0.5 under
        // a group at 0.5 draws at 0.25.
        item.color.a *= n.alpha;
        out.push_back(item);
    }
}

}  // namespace engine
