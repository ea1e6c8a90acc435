// Canvas scaling and rect-transform placement across phone and tablet screens.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SafeArea.h"

using namespace engine;

namespace {

// Canvas scaling and anchored placement are checked by building small hierarchies and comparing
// their world corners, in screen pixels, with hand-worked rectangles. The parameterised test runs
// once per ScreenCase, whose scale is the factor expected from its size and match. The later tests
// change the screen under a hierarchy that already exists, so a frame or a forced canvas update
// must come before the bounds are read. The last one covers how a nested canvas gets its sorting
// order.
struct ScreenCase {
    const char* name;
    int width, height;
    float match;
    float scale;
};

class RectLayoutTest : public testsupport::UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// Treats corners 0 and 2 as the bottom-left and top-right, which holds only while the rect is not
// rotated.
Rect Bounds(GameObject* go) {
    Vector3 c[4];
    go->GetRectTransform()->GetWorldCorners(c);
    return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_P(RectLayoutTest, AnchoredRectsFollowTheScreenShape) {
    const ScreenCase& sc = GetParam();
    Screen::SetResolution(sc.width, sc.height);
    Canvas* canvas = MakeCanvas("Canvas", 0, sc.match);
    const float W = static_cast<float>(sc.width), H = static_cast<float>(sc.height), s = sc.scale;

    EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-3f);
    // The canvas measures itself in its own units: at 1536 x 2048 matched by width, 1536 / 1.4222
    // gives 1080 and 2048 / 1.4222 gives 1440.
    Vector2 size = canvas->Rect()->Size();
    EXPECT_NEAR(size.x, W / s, 0.05f);
    EXPECT_NEAR(size.y, H / s, 0.05f);

    // A bar across the top, 200 canvas units tall.
    GameObject* top = GameObject::CreateUI("Top", canvas->GetGameObject());
    auto* rt = top->GetRectTransform();
    // The anchors span the width but share one height, so sizeDelta.x is added to the parent's
    // width while sizeDelta.y is the height itself.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 200};
    // A 100 x 100 button 20 in from the bottom-right corner.
    GameObject* corner = GameObject::CreateUI("Corner", canvas->GetGameObject());
    auto* c = corner->GetRectTransform();
    // With anchors and pivot in the same corner, the offset moves the button's own corner: its
    // right edge lies 20 units in and its left edge 120.
    c->anchorMin = c->anchorMax = c->pivot = {1, 0};
    c->anchoredPosition = {-20, 20};
    c->sizeDelta = {100, 100};
    // Stretched with a 40-unit margin all round.
    GameObject* inset = GameObject::CreateUI("Inset", canvas->GetGameObject());
    auto* in = inset->GetRectTransform();
    in->anchorMin = {0, 0};
    in->anchorMax = {1, 1};
    // On stretched anchors sizeDelta adds to the parent's size, and the centred pivot splits the
    // -80 into 40 per side.
    in->sizeDelta = {-80, -80};
    // Centred, pivot at its bottom-left.
    GameObject* mid = GameObject::CreateUI("Mid", canvas->GetGameObject());
    auto* m = mid->GetRectTransform();
    m->pivot = {0, 0};
    m->sizeDelta = {300, 100};

    // Expected values are pixels, hence the factor s on each canvas length.
    ExpectRectNear(Bounds(top), {0, H - 200 * s, W, 200 * s});
    ExpectRectNear(Bounds(corner), {W - 120 * s, 20 * s, 100 * s, 100 * s});
    ExpectRectNear(Bounds(inset), {40 * s, 40 * s, W - 80 * s, H - 80 * s});
    ExpectRectNear(Bounds(mid), {W / 2, H / 2, 300 * s, 100 * s});
    EXPECT_NEAR(rt->Size().x, W / s, 0.05f);
}

// Match 0 scales by width / 1080, match 1 by height / 1920, and 0.5 takes their geometric mean:
// sqrt(1.4222 * 1.0667) is about 1.232.
INSTANTIATE_TEST_SUITE_P(
    Screens, RectLayoutTest,
    ::testing::Values(ScreenCase{"Reference", 1080, 1920, 0, 1.0f}, ScreenCase{"TallPhoneWidth", 1080, 2340, 0, 1.0f},
                      ScreenCase{"TallPhoneHeight", 1080, 2340, 1, 2340.0f / 1920.0f},
                      ScreenCase{"TabletWidth", 1536, 2048, 0, 1536.0f / 1080.0f},
                      ScreenCase{"TabletHeight", 1536, 2048, 1, 2048.0f / 1920.0f},
                      ScreenCase{"TabletHalf", 1536, 2048, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

using CanvasFitTest = testsupport::UiFixture;

TEST_F(CanvasFitTest, RefitsWhenTheScreenChangesAndKeepsInsideTheSafeArea) {
    Canvas* canvas = MakeCanvas();
    GameObject* safe = GameObject::CreateUI("Safe", canvas->GetGameObject());
    safe->AddComponent<SafeArea>();
    GameObject* header = GameObject::CreateUI("Header", safe);
    auto* h = header->GetRectTransform();
    h->anchorMin = {0, 1};
    h->anchorMax = {1, 1};
    h->pivot = {0.5f, 1};
    h->sizeDelta = {0, 100};

    // A tall phone with a 120 px notch at the top and a 60 px bar at the bottom.
    Screen::SetResolution(1080, 2340);
    // Set after the resolution, because a resolution change resets the safe area. The rect counts
    // from the bottom: 60 + 2160 = 2220, leaving 120 at the top.
    Screen::SetSafeArea({0, 60, 1080, 2160});
    Step();  // canvases refit after LateUpdate
    ExpectRectNear(Bounds(safe), {0, 60, 1080, 2160});
    // The scale is 1 here, so the header hangs from 2220 down to 2120.
    ExpectRectNear(Bounds(header), {0, 2120, 1080, 100});

    Screen::SetResolution(1536, 2048);  // the whole screen is safe again
    // Refits at once, without stepping a frame.
    Canvas::ForceUpdateCanvases();
    float s = 1536.0f / 1080.0f;
    ExpectRectNear(Bounds(safe), {0, 0, 1536, 2048});
    ExpectRectNear(Bounds(header), {0, 2048 - 100 * s, 1536, 100 * s});
}

TEST_F(CanvasFitTest, NestedCanvasTakesItsParentsOrderUnlessItOverrides) {
    Canvas* root = MakeCanvas("Root", 5);
    GameObject* child = GameObject::CreateUI("Child", root->GetGameObject());
    auto* nested = child->AddComponent<Canvas>();
    // This order is stored but has no effect until overrideSorting is set.
    nested->sortingOrder = 40;
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), root);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 5);
    nested->overrideSorting = true;
    EXPECT_EQ(nested->EffectiveSortingOrder(), 40);
    EXPECT_EQ(Canvas::RootCanvases().size(), 1u);
}

}  // namespace
