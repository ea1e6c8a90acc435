// What a drawer is handed: UI items bottom to top with their final colours and corners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiWalk.h"

using namespace engine;

namespace {

using DrawListTest = testsupport::UiFixture;

TEST_F(DrawListTest, ItemsComeInCanvasOrderWithGroupAlphaApplied) {
    Canvas* front = MakeCanvas("Front", 1);
    Canvas* back = MakeCanvas("Back", 0);
    auto* a = MakeWidget<Image>("a", front->GetGameObject(), {0, 0}, {100, 50});
    a->sprite = "ui/panel";
    a->type = Image::Type::Sliced;
    a->border = {10, 10, 10, 10};
    GameObject* under = GameObject::CreateUI("Under", front->GetGameObject());
    // With overrideSorting the nested canvas is sorted by its own order, not its parent's. At -1
    // it goes below Back (0), although its parent Front (1) is on top, hence the order n, b, a.
    auto* nested = under->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = -1;
    MakeWidget<Image>("n", under, {0, 0})->sprite = "n";
    GameObject* faded = MakeRect("Faded", back->GetGameObject(), {0, 0}, {10, 10});
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* b = MakeWidget<Label>("b", faded, {0, 0});
    b->color = Color{1, 1, 1, 0.8f};
    b->SetText("Hi");

    auto items = UiDrawList::Collect();
    std::vector<std::string> names;
    for (const auto& i : items)
        names.push_back(i.node.graphic->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"n", "b", "a"}));
    EXPECT_EQ(items[1].node.kind, UiNode::Kind::Label);
    EXPECT_EQ(items[1].node.label->Runs()[0].text, "Hi");
    // The group's alpha multiplies the label's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
    ASSERT_EQ(items[2].node.kind, UiNode::Kind::Image);
    EXPECT_EQ(items[2].node.image->sprite, "ui/panel");
    EXPECT_EQ(items[2].node.image->border.left, 10);
    // Corner 0 has the lowest x and y, corner 2 the highest. The 100 by 50 image is centred on
    // (540, 960), so they are 540 - 50, 960 - 25 and 540 + 50, 960 + 25.
    EXPECT_EQ(items[2].corners[0], (Vector3{490, 935, 0}));
    EXPECT_EQ(items[2].corners[2], (Vector3{590, 985, 0}));

    // Hidden objects and switched-off canvases draw nothing.
    faded->SetActive(false);
    nested->SetEnabled(false);
    // Inactive Faded takes b away and the disabled canvas takes n, which does not fall back to
    // Front's canvas; a is left.
    EXPECT_EQ(UiDrawList::Collect().size(), 1u) << "a disabled nested canvas hides its content";
}

}  // namespace
