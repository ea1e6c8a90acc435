/*
 * Answers what size a rect asks for on one axis. Find gathers the enabled components that have a
 * say, Override reads the LayoutElement, and where that is unset Intrinsic falls back to the
 * layout group or label on the same object. A group's figures are the totals of its last
 * CalculateLayoutInput, so it must have been calculated for that axis before its size is read
 * here.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiKinds.h"

namespace engine {

namespace {

struct Sources {
    const LayoutElement* element = nullptr;
    const LayoutGroup* group = nullptr;
    const Label* label = nullptr;
};

Sources Find(const RectTransform* rect) {
    Sources s;
    // When several enabled components of a kind are present, the last one wins.
    for (auto& c : rect->GetGameObject()->Components()) {
        const uint32_t kinds = detail::KindsOf(c.get());
        if (!kinds || !c->IsEnabled()) continue;
        if (kinds & detail::KIND_LAYOUT_ELEMENT)
            s.element = static_cast<const LayoutElement*>(c.get());
        else if (kinds & detail::KIND_LAYOUT_GROUP)
            s.group = static_cast<const LayoutGroup*>(c.get());
        else if (kinds & detail::KIND_LABEL)
            s.label = static_cast<const Label*>(c.get());
    }
    return s;
}

// 0 min, 1 preferred, 2 flexible: what the object's own content reports.
float Intrinsic(const Sources& s, int axis, int kind) {
    // A group hides a label on the same object for all three kinds. A label alone reports only a
    // preferred size, so its min and flexible are 0.
    if (s.group) {
        if (kind == 0) return s.group->MinSize(axis);
        if (kind == 1) return s.group->PreferredSize(axis);
        return s.group->FlexibleSize(axis);
    }
    if (s.label && kind == 1) {
        Vector2 p = s.label->PreferredSize();
        return axis == 0 ? p.x : p.y;
    }
    return 0;
}

float Override(const LayoutElement* e, int axis, int kind) {
    // -1 reads as unset, the same as an untouched field.
    if (!e) return -1;
    if (kind == 0) return axis == 0 ? e->minWidth : e->minHeight;
    if (kind == 1) return axis == 0 ? e->preferredWidth : e->preferredHeight;
    return axis == 0 ? e->flexibleWidth : e->flexibleHeight;
}

float Get(const RectTransform* rect, int axis, int kind) {
    Sources s = Find(rect);
    float v = Override(s.element, axis, kind);
    // Zero counts as set: a preferredWidth of 0 on a label replaces its text width.
    return v >= 0 ? v : Intrinsic(s, axis, kind);
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    Sources s = Find(rect);
    auto pick = [&](int kind) {
        float v = Override(s.element, axis, kind);
        return v >= 0 ? v : Intrinsic(s, axis, kind);
    };
    LayoutSizes out{pick(0), pick(1), pick(2)};
    // With min 80 and preferred 50, the result is 80.
    out.preferred = std::max(out.min, out.preferred);
    return out;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Get(rect, axis, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(Get(rect, axis, 0), Get(rect, axis, 1));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Get(rect, axis, 2);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform* rect) {
    GameObject* go = rect->GetGameObject();
    if (!go->ActiveInHierarchy()) return false;
    auto* e = detail::FindKind<LayoutElement>(go, detail::KIND_LAYOUT_ELEMENT);
    // A disabled LayoutElement cannot take its object out of layout.
    return !(e && e->IsEnabled() && e->ignoreLayout);
}

}  // namespace engine
