/*
 * Arranges children in lines of CellsPerLine cells. The fixed side of the rect gives the cell
 * size, and the cell size and number of lines give the length of the growing side.
 * CalculateLayoutInput has to run for axis 0 first, because that pass collects the children,
 * clamps the settings and sets the anchors that the later steps rely on. SetLayout works the cell
 * out again from the current rect, so it follows a fixed side that has changed since.
 */
#include "lib/qvm/GridLayoutAdvanced.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace lib::qvm {

void GridLayoutAdvanced::ClampSettings() {
    // Lines, CellSize and SetLayout divide by this value, so it must not be 0.
    CellsPerLine = std::max(1, CellsPerLine);
    Spacing = std::max(0, Spacing);
    CellAspectRatio = std::max(0.1f, CellAspectRatio);
}

void GridLayoutAdvanced::Reanchor() {
    // lastDirection starts empty, so the first pass sets the anchors; after that they are left
    // alone until the direction changes.
    if (lastDirection == direction) return;
    lastDirection = direction;
    engine::RectTransform* rt = Rect();
    if (direction == BasicDirection::Vertical) {
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
    } else {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
    }
}

int GridLayoutAdvanced::Lines() const {
    int n = static_cast<int>(children.size());
    // Rounds up: 7 children at 3 per line make 3 lines, and no children make 0.
    return (n + CellsPerLine - 1) / CellsPerLine;
}

engine::Vector2 GridLayoutAdvanced::CellSize() const {
    engine::Vector2 own = Rect()->GetRect().Size();
    float gaps = static_cast<float>((CellsPerLine - 1) * Spacing);
    if (direction == BasicDirection::Horizontal) {
        float h = (own.y - padding.Vertical() - gaps) / CellsPerLine;
        return {CellAspectRatio * h, h};
    }
    // Width 320 with 20 of padding and 3 cells spaced by 15 leaves 320 - 20 - 30 = 270, so each
    // cell is 90 wide. The ratio multiplies the fixed side: it is height over width here, but
    // width over height when Horizontal.
    float w = (own.x - padding.Horizontal() - gaps) / CellsPerLine;
    return {w, CellAspectRatio * w};
}

float GridLayoutAdvanced::GrowingSize(engine::Vector2 cell) const {
    int lines = Lines();
    // Without the max, an empty grid would count -1 gaps; with it, the grid takes just its
    // padding.
    float gaps = static_cast<float>(std::max(0, lines - 1) * Spacing);
    if (direction == BasicDirection::Horizontal) return lines * cell.x + gaps + padding.Horizontal();
    return lines * cell.y + gaps + padding.Vertical();
}

void GridLayoutAdvanced::CalculateLayoutInput(int axis) {
    if (axis == 0) {
        CollectChildren();
        ClampSettings();
        Reanchor();
    }
    int growing = direction == BasicDirection::Horizontal ? 0 : 1;
    if (axis == growing) {
        float size = GrowingSize(CellSize());
        SetLayoutInputForAxis(size, size, 0, axis);
    } else {
        float size = Rect()->GetRect().Size().y;
        if (axis == 0) size = Rect()->GetRect().Size().x;
        SetLayoutInputForAxis(0, size, 0, axis);
    }
}

void GridLayoutAdvanced::SetLayout(int axis) {
    engine::Vector2 cell = CellSize();
    bool horizontal = direction == BasicDirection::Horizontal;
    int growing = horizontal ? 0 : 1;
    // Only the growing side is resized. The other side is what CellSize measures, so changing it
    // here would alter the cells.
    if (axis == growing) Rect()->SetSizeWithCurrentAnchors(axis, GrowingSize(cell));

    int n = static_cast<int>(children.size());
    int lines = Lines();
    float step = static_cast<float>(Spacing);
    for (int i = 0; i < n; ++i) {
        int line = i / CellsPerLine, slot = i % CellsPerLine;
        int inLine = line == lines - 1 ? n - line * CellsPerLine : CellsPerLine;
        // Along a line: cells from the inner corner, an incomplete last line shifted to the middle.
        float lineCell = horizontal ? cell.y : cell.x;
        // With 7 children at 3 per line, cells of 90 and spacing 15, the last line holds one cell
        // and shifts by 2 * 105 / 2 = 105, which is the middle column. Full lines shift by 0.
        float shift = (CellsPerLine - inLine) * (lineCell + step) / 2.0f;
        float alongLine = slot * (lineCell + step) + shift;
        float acrossLines = line * ((horizontal ? cell.x : cell.y) + step);
        float x = padding.left + (horizontal ? acrossLines : alongLine);
        float y = padding.top + (horizontal ? alongLine : acrossLines);
        // Each pass places the children along its own axis only.
        if (axis == 0)
            SetChildAlongAxis(children[i], 0, x, cell.x);
        else
            SetChildAlongAxis(children[i], 1, y, cell.y);
    }
}

}  // namespace lib::qvm
