/*
 * Measures children and places them in rows, columns or grids. Each axis is calculated and then
 * placed before the next begins: the horizontal calculation gathers the child list that both axes
 * use, every row or column calculation overwrites childSizes, and a flexible grid needs its final
 * width to count rows. CalculateLayoutInput stores totals through SetLayoutInputForAxis, from
 * which a parent group or fitter reads them, and SetLayout of rows and columns shares out the real
 * size by them. Positions run from the top-left corner inwards, with padding included.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {
float& Ax(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Ax(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// ---- LayoutGroup ----

RectTransform* LayoutGroup::Rect() const {
    return GetGameObject()->GetRectTransform();
}

void LayoutGroup::CollectChildren() {
    // The list holds plain pointers, so it must be gathered again before use once children are
    // added, removed or destroyed.
    children.clear();
    for (Transform* t : GetTransform()->Children()) {
        RectTransform* rt = t->GetGameObject()->GetRectTransform();
        if (rt && rt->ParentRectTransform() && LayoutUtility::TakesPartInLayout(rt)) children.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totals[axis][0] = min;
    totals[axis][1] = preferred;
    totals[axis][2] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Relies on the enum running row by row, three to a row. MiddleRight is 5, giving 5 % 3 = 2,
    // so 1.0 across, and 5 / 3 = 1, so 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = Ax(Rect()->GetRect().Size(), axis);
    // May be negative: centred content of 140 in a space of 100 without padding starts at -20 and
    // overhangs both sides equally.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->anchorMin = child->anchorMax = {0, 1};
    Ax(child->sizeDelta, axis) = size;
    // `pos` grows downwards but y grows upwards, hence the signs. With pos 10, size 40 and a pivot
    // of 0.5, x becomes 30 and y becomes -30.
    Ax(child->anchoredPosition, axis) = axis == 0 ? pos + size * child->pivot.x : -pos - size * (1 - child->pivot.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Ax(child->sizeDelta, axis));
}

// ---- rows and columns ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(size_t index, int axis, bool control, bool expand) const {
    LayoutSizes s;
    if (!control) {
        // A child whose size is not controlled keeps its current size, so min and preferred are
        // equal and it cannot be squeezed.
        s.min = s.preferred = Ax(children[index]->sizeDelta, axis);
    } else {
        s = childSizes[index];
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    childSizes.clear();
    for (RectTransform* c : children)
        childSizes.push_back(LayoutUtility::GetSizes(c, axis));
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    // True for the height of a row and the width of a column, where children lie side by side and
    // the largest one decides; along the main axis they add up.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (size_t i = 0; i < children.size(); ++i) {
        auto [min, pref, flex] = ChildSizes(i, axis, control, expand);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPref = std::max(pref + combinedPadding, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            // Gaps lie between children, so the first adds none.
            float gap = i == 0 ? 0 : spacing;
            totalMin += min + gap;
            totalPref += pref + gap;
            totalFlex += flex;
        }
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    float size = Ax(Rect()->GetRect().Size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            auto [min, pref, flex] = ChildSizes(i, axis, control, expand);
            // A child with flexible size fills the inner space; others stop at their preferred
            // size. In an inner space of 80, a preferred size of 50 gives 50 without flexible size
            // and 80 with it. The min wins even if it overflows.
            float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is only aligned within the space reserved for it.
                float offsetInCell = (required - Ax(child->sizeDelta, axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        // Spare space moves the whole block by the alignment when no child is flexible; otherwise
        // it is shared out. A spare 100 over a flexible total of 2 gives 50 per unit. The padding
        // is subtracted because GetStartOffset adds it again.
        if (FlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, PreferredSize(axis) - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
            flexMultiplier = surplus / FlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Squeezes all children by the same fraction: min 100, preferred 200 and size 150 give 0.5.
    // The test avoids dividing by zero, and with equal totals either end of the Lerp is the same
    // size.
    if (MinSize(axis) != PreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        auto [min, pref, flex] = ChildSizes(i, axis, control, expand);
        float childSize = Mathf::Lerp(min, pref, minMaxLerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Ax(child->sizeDelta, axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    const int n = static_cast<int>(children.size());
    const int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 0, prefColumns = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = prefColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            // The small subtraction keeps rounding noise from adding a column: 6 children in 3
            // rows give 2 columns, 7 give 3.
            minColumns = prefColumns = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
        } else {
            // Can shrink to one column but prefers a near-square block: 7 children ask for 3
            // columns.
            minColumns = 1;
            prefColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        SetLayoutInputForAxis(padding.Horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                              padding.Horizontal() + (cellSize.x + spacing.x) * prefColumns - spacing.x, 0, 0);
        return;
    }
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        // Reads the width set by the horizontal pass, so the row count is right only once that
        // pass is done.
        float width = Rect()->GetRect().width;
        int columns = std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) /
                                                              (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(columns)));
    }
    float minSpace = padding.Vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, 0, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    if (axis == 0) {
        // Sizes first; positions need both axes and come with the vertical pass.
        for (RectTransform* child : children) {
            child->anchorMin = child->anchorMax = {0, 1};
            child->sizeDelta = cellSize;
        }
        return;
    }
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    Vector2 size = Rect()->GetRect().Size();
    const int count = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    auto fit = [&](float avail, float pad, float cell, float gap) {
        // Cells that take up no room would divide by zero; the huge count is later clamped to the
        // number of children.
        if (cell + gap <= 0) return INT_MAX;
        // The last cell needs no gap after it, so one gap is added to the space: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
        // rounding down.
        return std::max(1, static_cast<int>(std::floor((avail - pad + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        cellCountY = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        cellCountX = static_cast<int>(std::ceil(n / static_cast<float>(cellCountY) - 0.001f));
    } else {
        cellCountX = fit(size.x, padding.Horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(size.y, padding.Vertical(), cellSize.y, spacing.y);
    }
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limited to cells in use, so that alignment centres the children and not empty columns: 2
        // children with room for 5 count as 2.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index for a right-hand start corner: of 3 columns, column 0 becomes 2. The
        // next line does the same for a lower one.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- fitter ----

void ContentSizeFitter::SetLayout(int axis) {
    // The size comes from LayoutUtility, so a LayoutElement on this object overrides what its
    // group or label reports.
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
