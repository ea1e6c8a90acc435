#pragma once
// Lays children out like words in a paragraph: in reading order, into rows
// that fit the padded width, a new row below the tallest child of the last.
// The debugger's grids use it so rows and buttons wrap on any screen width.
#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace Vexa {

class FlowLayoutGroup : public engine::LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    struct Row {
        std::vector<int> items;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::vector<Row> BuildRows(float innerWidth) const;
    float ChildWidth(int i, float innerWidth) const;
    float ChildHeight(int i) const;
    float BlockHeight(const std::vector<Row>& rows) const;
    bool FromBottom() const;
};

}  // namespace Vexa
