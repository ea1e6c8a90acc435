// A busy screen of 500 widgets (a scrolling list of rows with icons, labels,
// buttons, toggles and progress bars): the per-frame cost of fitting,
// layout and widget updates, and of the walks the drawer and the raycaster make.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiWalk.h"

using namespace engine;

namespace {

// Builds one scrolling list from the engine's own components and times three things over it: a
// whole runtime step, the collecting of draw items, and a raycast. Each benchmark calls
// BuildScreen before its timed loop, so the building is not measured. The objects live in the
// global Runtime, which is reset before the build and again after the loop, so no benchmark
// inherits another's screen.
constexpr int ROWS = 100;  // five widgets a row

void BuildScreen() {
    Runtime::Reset();
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<Canvas>();
    GameObject* view = GameObject::CreateUI("View", canvasGo);
    view->GetRectTransform()->StretchToParent();
    view->AddComponent<Image>();
    view->AddComponent<Mask>();
    GameObject* content = GameObject::CreateUI("Content", view);
    auto* crt = content->GetRectTransform();
    // Anchored along the view's top edge with the pivot at its own top, the content takes the
    // view's width and grows downwards as its height changes.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 8;
    column->childForceExpandHeight = false;
    auto* fit = content->AddComponent<ContentSizeFitter>();
    // The height follows from the rows: 100 of 140 and 99 gaps of 8 make 14792, before any padding
    // of the column.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->horizontal = false;

    for (int i = 0; i < ROWS; ++i) {
        GameObject* row = GameObject::CreateUI("Row", content);
        row->AddComponent<Image>();
        row->AddComponent<LayoutElement>()->preferredHeight = 140;
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->padding = {20, 20, 10, 10};
        h->spacing = 12;
        // Without forced expansion, spare width goes to the title, the one child with a flexible
        // width; the other four ask for 120 + 200 + 180 + 80 = 580, and the gaps take 4 x 12 = 48.
        h->childForceExpandWidth = false;

        GameObject* icon = GameObject::CreateUI("Icon", row);
        icon->AddComponent<Image>()->sprite = "item/coin";
        auto* ie = icon->AddComponent<LayoutElement>();
        ie->preferredWidth = 120;

        GameObject* title = GameObject::CreateUI("Title", row);
        auto* label = title->AddComponent<Label>();
        label->SetText("<b>Mission</b> " + std::to_string(i) + " <color=#FFCC00>+50</color>");
        title->AddComponent<LayoutElement>()->flexibleWidth = 1;

        GameObject* bar = GameObject::CreateUI("Progress", row);
        auto* fill = bar->AddComponent<Image>();
        fill->type = Image::Type::Filled;
        // The cast keeps this from being an integer division, which would give 0 in every row; row
        // 37 fills to 0.7.
        fill->SetFillAmount(static_cast<float>(i % 10) / 10);
        bar->AddComponent<LayoutElement>()->preferredWidth = 200;

        GameObject* button = GameObject::CreateUI("Claim", row);
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        button->AddComponent<LayoutElement>()->preferredWidth = 180;

        GameObject* toggle = GameObject::CreateUI("Pin", row);
        toggle->AddComponent<Image>();
        toggle->AddComponent<Toggle>();
        toggle->AddComponent<LayoutElement>()->preferredWidth = 80;
    }
    // One untimed frame lays out the new objects: the draw list and raycast benchmarks never step,
    // so they work on the rects this frame placed.
    Runtime::Get().Step(1.0 / 60.0);
}

// One whole frame: components' updates, canvas fitting and layout of every rect.
void BM_UiFrameOf500Widgets(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state)
        Runtime::Get().Step(1.0 / 60.0);
    Runtime::Reset();
}
BENCHMARK(BM_UiFrameOf500Widgets)->Unit(benchmark::kMicrosecond);

// What a drawer does each frame on top: collect the draw items in order.
void BM_UiDrawListOf500Widgets(benchmark::State& state) {
    BuildScreen();
    // Declared outside the loop so its storage can carry over from one iteration to the next.
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        UiDrawList::Collect(items);
        benchmark::DoNotOptimize(items.data());
    }
    Runtime::Reset();
}
BENCHMARK(BM_UiDrawListOf500Widgets)->Unit(benchmark::kMicrosecond);

// One tap's raycast.
void BM_UiRaycastOf500Widgets(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::RaycastAll({540, 1500}));
    Runtime::Reset();
}
BENCHMARK(BM_UiRaycastOf500Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
