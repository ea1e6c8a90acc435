/*
 * Places children left to right in rows that wrap at the inner width, the way text does. The
 * horizontal pass of CalculateLayoutInput collects the children, so it has to run before anything
 * else here. The vertical pass needs the width to find the rows, and SetLayout builds the rows
 * afresh for each axis, so both passes agree as long as the width and the children's sizes stay
 * the same.
 */
#include "vexa/debugger/FlowLayoutGroup.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/ui/LayoutElement.h"

namespace Vexa {

using engine::LayoutUtility;

bool FlowLayoutGroup::FromBottom() const {
    using A = engine::TextAnchor;
    return childAlignment == A::LowerLeft || childAlignment == A::LowerCenter || childAlignment == A::LowerRight;
}

float FlowLayoutGroup::ChildWidth(int i, float innerWidth) const {
    // A child wider than the row is cut down to it: a preferred width of 300 in an inner width of
    // 200 gives 200. A negative inner width counts as 0.
    return std::min(LayoutUtility::GetPreferredSize(children[i], 0), std::max(0.0f, innerWidth));
}

float FlowLayoutGroup::ChildHeight(int i) const {
    return LayoutUtility::GetPreferredSize(children[i], 1);
}

std::vector<FlowLayoutGroup::Row> FlowLayoutGroup::BuildRows(float innerWidth) const {
    std::vector<Row> rows;
    const int n = static_cast<int>(children.size());
    for (int k = 0; k < n; ++k) {
        // Bottom alignment takes the children in reverse and grows upwards.
        const int i = FromBottom() ? n - 1 - k : k;
        const float w = ChildWidth(i, innerWidth);
        // A row takes its first child whatever the width. With an inner width of 100, spacing 10
        // and children of 40, 40 and 30, the second brings the row to 90 and the third would make
        // it 130, so it starts a new row.
        if (rows.empty() || (!rows.back().items.empty() && rows.back().width + Spacing + w > innerWidth))
            rows.emplace_back();
        Row& row = rows.back();
        row.width += (row.items.empty() ? 0.0f : Spacing) + w;
        row.height = std::max(row.height, ChildHeight(i));
        row.items.push_back(i);
    }
    return rows;
}

float FlowLayoutGroup::BlockHeight(const std::vector<Row>& rows) const {
    float h = 0.0f;
    for (size_t r = 0; r < rows.size(); ++r)
        h += rows[r].height + (r ? Spacing : 0.0f);
    return h;
}

void FlowLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) {
        CollectChildren();
        float widest = 0.0f;
        for (auto* c : children)
            widest = std::max(widest, LayoutUtility::GetMinSize(c, 0));
        // The group can shrink to its widest child's minimum, since the others can wrap below it.
        const float min = widest + padding.Horizontal();
        SetLayoutInputForAxis(min, min, -1.0f, 0);
        return;
    }
    // Row breaks depend on the width, so the rect must already have it when the vertical axis is
    // calculated.
    const float inner = Rect()->GetRect().width - padding.Horizontal();
    const float h = BlockHeight(BuildRows(inner)) + padding.Vertical();
    SetLayoutInputForAxis(h, h, -1.0f, 1);
}

void FlowLayoutGroup::SetLayout(int axis) {
    const engine::Rect area = Rect()->GetRect();
    const float inner = area.width - padding.Horizontal();
    const auto rows = BuildRows(inner);
    if (axis == 0) {
        for (const Row& row : rows) {
            float spare = inner - row.width;
            int flexible = 0;
            if (ChildForceExpandWidth)
                for (int i : row.items)
                    if (LayoutUtility::GetFlexibleSize(children[i], 0) > 0) ++flexible;
            // With forced expansion the row starts at the left padding, even when no child is
            // flexible and spare width remains.
            float x = padding.left + (ChildForceExpandWidth ? 0.0f : spare * AlignmentOnAxis(0));
            for (int i : row.items) {
                float w = ChildWidth(i, inner);
                // The spare width is split evenly, not by flexible weight: 30 left over and two
                // flexible children give each 15 more.
                if (flexible && LayoutUtility::GetFlexibleSize(children[i], 0) > 0) w += spare / flexible;
                SetChildAlongAxis(children[i], 0, x, w);
                x += w + Spacing;
            }
        }
        return;
    }
    const float block = BlockHeight(rows);
    const float top = padding.top + (area.height - padding.Vertical() - block) * AlignmentOnAxis(1);
    float y = FromBottom() ? top + block : top;
    for (const Row& row : rows) {
        // Going upwards, y is the row's lower edge until its height is taken off. Two rows of 20
        // with spacing 5 make a block of 45; with top at 0 the first row lands at 25 and the
        // second at 0.
        if (FromBottom()) y -= row.height;
        for (int i : row.items) {
            const float h = ChildForceExpandHeight ? row.height : ChildHeight(i);
            // A child lower than its row is shifted by the vertical alignment; a forced height
            // leaves no difference to shift.
            SetChildAlongAxis(children[i], 1, y + (row.height - h) * AlignmentOnAxis(1), h);
        }
        if (FromBottom())
            y -= Spacing;
        else
            y += row.height + Spacing;
    }
}

}  // namespace Vexa
