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

namespace engine {

namespace {

struct WalkState {
    int sortingOrder = 0;
    int batch = 0;
    float alpha = 1;
    bool raycastable = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect BoundsOf(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

class Walker {
public:
    std::vector<UiNode> nodes;
    int nextBatch = 0;
    int nextIndex = 0;

    void Visit(GameObject* go, WalkState s, bool isRoot) {
        if (!go->ActiveInHierarchy()) return;
        Graphic* graphic = nullptr;
        InputField* input = nullptr;
        const Mask* mask = nullptr;
        for (auto& c : go->Components()) {
            Component* comp = c.get();
            if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
                if (!canvas->IsEnabled()) return;  // a switched-off canvas hides its content
                if (!isRoot && canvas->overrideSorting) {
                    s.sortingOrder = canvas->sortingOrder;
                    s.batch = nextBatch++;
                }
            } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
                if (!group->IsEnabled()) continue;
                if (group->ignoreParentGroups) {
                    s.alpha = 1;
                    s.raycastable = s.interactable = true;
                }
                s.alpha *= Mathf::Clamp01(group->alpha);
                s.raycastable = s.raycastable && group->blocksRaycasts;
                s.interactable = s.interactable && group->interactable;
            } else if (auto* g = dynamic_cast<Graphic*>(comp)) {
                if (!graphic && g->IsEnabled() && go->GetRectTransform()) graphic = g;
            } else if (auto* m = dynamic_cast<Mask*>(comp)) {
                if (m->IsEnabled()) mask = m;
            } else if (auto* in = dynamic_cast<InputField*>(comp)) {
                if (in->IsEnabled()) input = in;
            }
        }
        if (graphic) {
            UiNode n;
            n.graphic = graphic;
            if (auto* img = dynamic_cast<const Image*>(graphic)) {
                n.kind = UiNode::Kind::Image;
                n.image = img;
            } else if (auto* lbl = dynamic_cast<const Label*>(graphic)) {
                n.kind = UiNode::Kind::Label;
                n.label = lbl;
            }
            Fill(n, s);
            n.drawn = graphic->IsDrawn() && (!mask || mask->showMaskGraphic);
            nodes.push_back(n);
        }
        if (mask) {
            if (RectTransform* rt = go->GetRectTransform()) {
                Rect r = BoundsOf(rt);
                s.clip = s.clipped ? Intersect(s.clip, r) : r;
                s.clipped = true;
            }
        }
        for (Transform* child : go->GetTransform()->Children())
            Visit(child->GetGameObject(), s, false);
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
    Walker w;
    for (Canvas* c : Canvas::RootCanvases()) {
        WalkState s;
        s.sortingOrder = c->sortingOrder;
        s.batch = w.nextBatch++;
        // Groups above a root canvas still count.
        if (GameObject* p = c->GetGameObject()->Parent()) {
            s.alpha = CanvasGroup::EffectiveAlpha(p);
            s.raycastable = CanvasGroup::AllowsRaycasts(p);
            s.interactable = CanvasGroup::AllowsInteraction(p);
        }
        w.Visit(c->GetGameObject(), s, true);
    }
    std::stable_sort(w.nodes.begin(), w.nodes.end(), [](const UiNode& a, const UiNode& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.batch != b.batch) return a.batch < b.batch;
        return a.index < b.index;
    });
    return w.nodes;
}

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<UiDrawItem> out;
    for (const UiNode& n : UiWalk::Collect()) {
        if (!n.drawn) continue;
        UiDrawItem item;
        item.node = n;
        if (n.kind == UiNode::Kind::Caret) {
            n.input->CaretWorldCorners(item.corners);
            item.color = n.input->caretColor;
        } else {
            n.graphic->GetRectTransform()->GetWorldCorners(item.corners);
            item.color = n.graphic->color;
        }
        item.color.a *= n.alpha;
        out.push_back(item);
    }
    return out;
}

}  // namespace engine
