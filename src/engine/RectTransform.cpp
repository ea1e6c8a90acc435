/*
 * Computes a UI node's rectangle and placement from its parent's rectangle and its own anchors,
 * pivot and offsets. Nothing computed is kept: a query climbs through the rect parents, so a
 * resized parent shows in its children at the next call. The size and position setters work
 * backwards, solving the stored offsets for the wanted result.
 */
#include "engine/RectTransform.h"

namespace engine {

void RectTransform::OnParentChanged() {
    rectParent = dynamic_cast<RectTransform*>(Parent());
}

Rect RectTransform::ParentRect() const {
    return rectParent ? rectParent->GetRect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& pr) const {
    // A parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 10 give 200 * 0.5 + 10 = 110; with
    // pivot 0.5 the rectangle starts at x = -55.
    Vector2 size = Vector2::Scale(pr.Size(), anchorMax - anchorMin) + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Matrix4x4 RectTransform::LocalMatrixIn(const Rect& pr) const {
    Vector2 a = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    Vector2 p = pr.Min() + Vector2::Scale(a, pr.Size()) + anchoredPosition;
    return Matrix4x4::TRS({p.x, p.y, z}, LocalRotation(), LocalScale());
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 a = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return pr.Min() + Vector2::Scale(a, pr.Size());
}

Rect RectTransform::GetRect() const {
    return RectIn(ParentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    if (axis == 0)
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    Matrix4x4 m = LocalToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // Inverse of LocalPosition: the anchor reference moves with the parent's size, so only the
    // remainder is stored.
    anchoredPosition = Vector2{p.x, p.y} - AnchorReference();
    z = p.z;
}

}  // namespace engine
