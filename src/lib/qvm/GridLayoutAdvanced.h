#pragma once
// A grid that fills one side and grows along the other: Vertical fixes the
// number of cells per row and grows downwards from the top edge, Horizontal
// fixes the cells per column and grows rightwards from the left edge. Cells
// keep an aspect ratio; an incomplete last line is centred.
#include <optional>

#include "engine/ui/LayoutGroup.h"

namespace lib::qvm {

enum class BasicDirection { Vertical = 0, Horizontal = 1 };

class GridLayoutAdvanced : public engine::LayoutGroup {
public:
    int CellsPerLine = 1;
    int Spacing = 0;
    float CellAspectRatio = 1.0f;
    BasicDirection direction = BasicDirection::Vertical;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    // The cell size for the current rect and settings.
    engine::Vector2 CellSize() const;

private:
    void ClampSettings();
    void Reanchor();
    int Lines() const;
    // The size the grid takes along its growing axis.
    float GrowingSize(engine::Vector2 cell) const;
    std::optional<BasicDirection> lastDirection;
};

}  // namespace lib::qvm
