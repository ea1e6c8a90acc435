// Rows, columns and grids, and the sizes content-size fitters take from them.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace engine;

namespace {

// Each test gets a canvas of its own, made in SetUp, and builds its tree under it. A layout is
// forced with Canvas::ForceUpdateCanvases or run by a frame, and the resulting rects are then
// compared in top-left coordinates.
class LayoutGroupTest : public testsupport::UiFixture {
protected:
    // The base SetUp runs first, because MakeCanvas belongs to the fixture it prepares.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }

    // The child's rect relative to its parent's top-left corner, y growing downwards.
    static Rect FromTopLeft(GameObject* child) {
        // The corners go through world space and back into the parent's local space, so the result
        // does not depend on the child's own anchors or pivot. Corner 1 is the top left and corner
        // 3 the bottom right.
        auto* rt = child->GetRectTransform();
        auto* parent = static_cast<RectTransform*>(rt->Parent());
        Rect pr = parent->GetRect();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        Vector3 tl = parent->InverseTransformPoint(c[1]);
        Vector3 br = parent->InverseTransformPoint(c[3]);
        // Local y grows upwards and pr.y is the bottom edge, so the parent's top is pr.y +
        // pr.height. For a 400 by 280 parent with a centred pivot the left is -200 and the top
        // 140; a child corner at (-190, 120) then gives x 10 and y 20.
        return Rect{tl.x - pr.x, (pr.y + pr.height) - tl.y, br.x - tl.x, tl.y - br.y};
    }

    // Sizes are stated through a LayoutElement rather than set on the rect, so what a test reads
    // back is the group's doing. The list tests pass -1 as the width and expect the group's inner
    // width instead.
    GameObject* Child(GameObject* parent, float prefW, float prefH, float flexW = -1) {
        GameObject* go = GameObject::CreateUI("Item", parent);
        auto* e = go->AddComponent<LayoutElement>();
        e->preferredWidth = prefW;
        e->preferredHeight = prefH;
        e->flexibleWidth = flexW;
        return go;
    }

    // Each of the four numbers may be off by less than 0.01. An AssertionResult is returned
    // instead of a bool so that a failing EXPECT_TRUE prints both rects.
    static ::testing::AssertionResult Near(const Rect& got, const Rect& want) {
        auto close = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
        if (close(got.x, want.x) && close(got.y, want.y) && close(got.width, want.width) &&
            close(got.height, want.height))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "got {" << got.x << ", " << got.y << ", " << got.width << ", " << got.height << "}, want {" << want.x
               << ", " << want.y << ", " << want.width << ", " << want.height << "}";
    }

    Canvas* canvas = nullptr;
};

TEST_F(LayoutGroupTest, VerticalListStacksChildrenAndTheFitterWrapsThem) {
    // The height of 10 is only a start value that the fitter has to replace. The width of 400
    // stays, and leaves 380 for the rows after 10 of padding on either side.
    GameObject* list = MakeRect("List", canvas->GetGameObject(), {0, 0}, {400, 10});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding and the fourth the bottom: the first row is expected at y
    // 20, and 30 closes the sum of the height.
    v->padding = {10, 10, 20, 30};
    v->spacing = 5;
    v->childForceExpandHeight = false;
    auto* fit = list->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject* a = Child(list, -1, 100);
    GameObject* b = Child(list, -1, 50);
    // The two rows that must not count are 500 high, so either of them slipping into the layout
    // would be plain in the total.
    GameObject* hidden = Child(list, -1, 500);
    hidden->SetActive(false);
    GameObject* ignored = Child(list, -1, 500);
    ignored->GetComponent<LayoutElement>()->ignoreLayout = true;
    // This row comes after both skipped ones. Its expected y of 180 is 20 + 100 + 5 + 50 + 5, so
    // they may add neither height nor spacing.
    GameObject* c = Child(list, -1, 70);

    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->GetRectTransform()->Size().y, 20 + 100 + 5 + 50 + 5 + 70 + 30);
    EXPECT_TRUE(Near(FromTopLeft(a), Rect{10, 20, 380, 100}));
    EXPECT_TRUE(Near(FromTopLeft(b), Rect{10, 125, 380, 50}));
    EXPECT_TRUE(Near(FromTopLeft(c), Rect{10, 180, 380, 70}));
    // Axis 1 is the vertical one. The preferred size includes the padding, which is why it equals
    // the fitted height.
    EXPECT_FLOAT_EQ(v->PreferredSize(1), 280);

    // Adding a row is picked up by an immediate rebuild, without waiting for the frame.
    Child(list, -1, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->GetRectTransform());
    // One more row costs its own height plus one spacing: 280 + 5 + 40 = 325.
    EXPECT_FLOAT_EQ(list->GetRectTransform()->Size().y, 280 + 5 + 40);
}

TEST_F(LayoutGroupTest, HorizontalRowSharesSurplusByFlexibilityAndAligns) {
    GameObject* row = MakeRect("Row", canvas->GetGameObject(), {0, 0}, {600, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    // With forced expansion off, spare width is shared by flexibleWidth alone, and `fixed`, which
    // has none, keeps its 100.
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    GameObject* fixed = Child(row, 100, 40);
    GameObject* flex1 = Child(row, 100, 40, 1);
    GameObject* flex3 = Child(row, 100, 40, 3);
    h->childAlignment = TextAnchor::MiddleLeft;
    Canvas::ForceUpdateCanvases();
    // 600 - 320 = 280 spare, shared 1:3.
    EXPECT_TRUE(Near(FromTopLeft(fixed), Rect{0, 30, 100, 40}));
    // The widths and gaps take 3 * 100 + 2 * 10 = 320. One share of the 280 left is 70, so this
    // item becomes 170 wide and the next 100 + 210 = 310, which ends exactly at 600. The y of 30
    // is half of the 60 left over in height.
    EXPECT_TRUE(Near(FromTopLeft(flex1), Rect{110, 30, 170, 40}));
    EXPECT_TRUE(Near(FromTopLeft(flex3), Rect{290, 30, 310, 40}));

    // With nothing flexible, the row is centred as a block.
    flex1->GetComponent<LayoutElement>()->flexibleWidth = 0;
    flex3->GetComponent<LayoutElement>()->flexibleWidth = 0;
    h->childAlignment = TextAnchor::LowerCenter;
    Canvas::ForceUpdateCanvases();
    // The spare 280 is now split on both sides of the block, so it starts at 140, and the third
    // item follows at 140 + 2 * 110 = 360. Lower alignment puts the 40 high items at y 100 - 40 =
    // 60.
    EXPECT_TRUE(Near(FromTopLeft(fixed), Rect{140, 60, 100, 40}));
    EXPECT_TRUE(Near(FromTopLeft(flex3), Rect{360, 60, 100, 40}));

    // Children the group does not size keep theirs and are only placed.
    h->childControlWidth = h->childControlHeight = false;
    // The size is set after control is switched off, so the next layout has to leave it alone. The
    // item is still aligned to the bottom, now at 100 - 20 = 80.
    fixed->GetRectTransform()->sizeDelta = {50, 20};
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(FromTopLeft(fixed).width, 50, 0.01f);
    EXPECT_NEAR(FromTopLeft(fixed).y, 80, 0.01f);
}

TEST_F(LayoutGroupTest, GridFillsRowsAndSizesToItsCells) {
    // The start size of 10 by 10 holds no cell at all, so the expected sizes must come from the
    // fitter and the column count.
    GameObject* grid = MakeRect("Grid", canvas->GetGameObject(), {0, 0}, {10, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    g->padding = {5, 5, 5, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    // Seven cells in three columns give two full rows and a third with one cell. The cells carry
    // no LayoutElement, since the grid's cellSize decides their size.
    for (int i = 0; i < 7; ++i)
        cells.push_back(GameObject::CreateUI("Cell", grid));
    Canvas::ForceUpdateCanvases();
    // On each axis this is both paddings, three cells and two gaps: 330 wide and 290 high.
    EXPECT_EQ(grid->GetRectTransform()->Size(), (Vector2{10 + 3 * 100 + 2 * 10, 10 + 3 * 80 + 2 * 20}));
    EXPECT_TRUE(Near(FromTopLeft(cells[0]), Rect{5, 5, 100, 80}));
    EXPECT_TRUE(Near(FromTopLeft(cells[2]), Rect{225, 5, 100, 80}));
    // Index 4 is column 1 of row 1. A column advances by 100 + 10 and a row by 80 + 20, which
    // gives x 5 + 110 and y 5 + 100.
    EXPECT_TRUE(Near(FromTopLeft(cells[4]), Rect{115, 105, 100, 80}));
    EXPECT_TRUE(Near(FromTopLeft(cells[6]), Rect{5, 205, 100, 80}));

    // Column-first from the top-right corner.
    g->startAxis = GridLayoutGroup::Axis::Vertical;
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    // With two rows fixed, seven cells need four columns, the last one half empty, so the width
    // becomes 440.
    g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    g->constraintCount = 2;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->GetRectTransform()->Size().x, 10 + 4 * 100 + 3 * 10);
    // From the right edge this is 440 - 5 - 100 = 335. The second cell goes below the first, and
    // the third opens the next column to the left at 335 - 110 = 225.
    EXPECT_TRUE(Near(FromTopLeft(cells[0]), Rect{335, 5, 100, 80}));
    EXPECT_TRUE(Near(FromTopLeft(cells[1]), Rect{335, 105, 100, 80}));
    EXPECT_TRUE(Near(FromTopLeft(cells[2]), Rect{225, 5, 100, 80}));
}

TEST_F(LayoutGroupTest, LabelsAndNestedGroupsReportTheirContentSize) {
    GameObject* column = MakeRect("Column", canvas->GetGameObject(), {0, 0}, {10, 10});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    // Without forced expansion the title keeps its own 160 although the column becomes 330 wide.
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    auto* fit = column->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    GameObject* title = GameObject::CreateUI("Title", column);
    auto* label = title->AddComponent<Label>();
    label->fontSize = 40;
    label->SetText("Level 12");  // 8 characters of 20
    // The row has no fitter of its own. Its size comes from what its group reports to the column,
    // so the inner group has to be measured before the outer one.
    GameObject* row = GameObject::CreateUI("Row", column);
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    Child(row, 120, 60);
    Child(row, 200, 30);

    Canvas::ForceUpdateCanvases();
    // Along its axis a row adds up, 120 + 10 + 200; across it the tallest child counts, 60 rather
    // than 30.
    EXPECT_FLOAT_EQ(h->PreferredSize(0), 330);
    EXPECT_FLOAT_EQ(h->PreferredSize(1), 60);
    // The column does the reverse: the wider of 160 and 330, and the sum of one 48 high text line
    // and the row.
    EXPECT_EQ(column->GetRectTransform()->Size(), (Vector2{330, 48 + 60}));
    EXPECT_TRUE(Near(FromTopLeft(title), Rect{0, 0, 160, 48}));
    EXPECT_TRUE(Near(FromTopLeft(row), Rect{0, 48, 330, 60}));

    // A longer text grows the column on the next layout.
    label->SetText("Level 12 of 494 done");
    // A plain frame is run here instead of a forced update, so the label's change must reach the
    // layout by itself. Twenty characters of 20 make 400, now wider than the row's 330.
    Step();
    EXPECT_FLOAT_EQ(column->GetRectTransform()->Size().x, 20 * 20);
}

}  // namespace
