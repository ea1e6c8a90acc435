#pragma once
// A transform for UI: placed by anchors in its parent's rectangle, with a
// pivot and a size. Its local position follows from the anchored position.
#include "engine/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() { placedByLayout = true; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle in this transform's own space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    void SetSizeWithCurrentAnchors(int axis, float size);  // 0 horizontal, 1 vertical
    void SetSize(Vector2 size) {
        SetSizeWithCurrentAnchors(0, size.x);
        SetSizeWithCurrentAnchors(1, size.y);
    }
    // Stretches over the whole parent.
    void StretchToParent();
    // World-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // The parent when it is a rect too (layout and drawing ask this constantly).
    RectTransform* ParentRectTransform() const { return rectParent; }
    // GetRect and the local matrix for a known parent rect, so a walk down the
    // tree does not climb back up for every node.
    Rect RectIn(const Rect& parentRect) const;
    Matrix4x4 LocalMatrixIn(const Rect& parentRect) const;

protected:
    void OnParentChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    float z = 0;
    RectTransform* rectParent = nullptr;
};

}  // namespace engine
