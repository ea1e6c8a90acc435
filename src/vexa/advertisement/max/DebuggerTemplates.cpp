// The debugger screens' templates, built in code with the engine's own widgets:
// plain rectangles, labels and buttons, wrapped by flow layouts.
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "vexa/advertisement/max/PanelAdMaxDebugger.h"
#include "vexa/debugger/CanvasSdkDebugger.h"
#include "vexa/debugger/DebuggerElements.h"
#include "vexa/debugger/FlowLayoutGroup.h"

namespace Vexa {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int DEBUGGER_SORTING_ORDER = 30000;  // above every game canvas
// The fourth number is the opacity: the panel lets a little of the game through, rows and buttons
// do not.
const Color PANEL{0.1f, 0.1f, 0.12f, 0.94f};
const Color ROW{0.2f, 0.2f, 0.24f, 1};
const Color BUTTON{0.25f, 0.4f, 0.7f, 1};

GameObject* Ui(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->sizeDelta = size;
    return go;
}

// Fills the parent between two anchor corners (x, y from the bottom left).
void Stretch(GameObject* go, Vector2 min, Vector2 max) {
    auto* rt = go->GetRectTransform();
    rt->anchorMin = min;
    rt->anchorMax = max;
    // With the anchors apart, sizeDelta is added to the span between them, so zero makes the
    // rectangle match the anchors exactly. Any size given to Ui before is overwritten here.
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

// The one size serves twice, as the label's rectangle and as the box the text is fitted to, so
// callers cannot let the two differ.
engine::Label* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 size,
                        float fontSize = 28) {
    GameObject* go = Ui(name, parent, size);
    auto* l = go->AddComponent<engine::Label>();
    l->fontSize = fontSize;
    l->SetText(text);
    l->FitBox(size);
    return l;
}

// Sets the size a layout should give the object. The templates pass the same numbers as to Ui, and
// the two should be changed together.
void Preferred(GameObject* go, float w, float h) {
    auto* e = go->AddComponent<engine::LayoutElement>();
    e->preferredWidth = w;
    e->preferredHeight = h;
}

FlowLayoutGroup* Flow(GameObject* go, float spacing) {
    auto* f = go->AddComponent<FlowLayoutGroup>();
    f->Spacing = spacing;
    f->padding = {10, 10, 10, 10};
    return f;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 size) {
    GameObject* go = Ui(name, parent, size);
    go->AddComponent<engine::Image>()->color = BUTTON;
    auto* b = go->AddComponent<engine::Button>();
    // The label is fitted to the button's size first and then stretched, so that it follows the
    // button if a layout resizes it.
    Stretch(AddLabel(go, "Label", text, size, 26)->GetGameObject(), {0, 0}, {1, 1});
    return b;
}

GameObject* RootCanvas(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = DEBUGGER_SORTING_ORDER;
    // Made before the caller adds anything, so that the panels and buttons added later lie over
    // it.
    GameObject* bg = Ui("Background", go, {0, 0});
    Stretch(bg, {0, 0}, {1, 1});
    bg->AddComponent<engine::Image>()->color = PANEL;
    return go;
}
}  // namespace

// Registers one builder for each name. A builder creates its object under the given parent, fills
// in the widget fields of its component and returns the root object. The lambdas capture nothing,
// so each can run any number of times. The names are the keys for finding the templates, so
// renaming one means changing its users too.
void DebuggerTemplates::Register() {
    engine::Templates::Register("ValidatorElement", [](GameObject* parent) {
        GameObject* go = Ui("ValidatorElement", parent, {500, 56});
        go->AddComponent<engine::Image>()->color = ROW;
        Preferred(go, 500, 56);
        auto* e = go->AddComponent<ValidatorElement>();
        e->txtName = AddLabel(go, "Name", "", {340, 56});
        e->txtStatus = AddLabel(go, "Status", "", {140, 56});
        // Offsets count from the centre of the 500 wide row: the name covers -240 to 100 and the
        // status 105 to 245, which leaves a gap of 5. A change of either width needs new offsets.
        e->txtName->GetGameObject()->GetRectTransform()->anchoredPosition = {-70, 0};
        e->txtStatus->GetGameObject()->GetRectTransform()->anchoredPosition = {175, 0};
        return go;
    });
    engine::Templates::Register("DebuggerElementField", [](GameObject* parent) {
        GameObject* go = Ui("DebuggerElementField", parent, {480, 50});
        Preferred(go, 480, 50);
        auto* f = go->AddComponent<DebuggerElementField>();
        f->title = AddLabel(go, "Title", "", {300, 50});
        f->value = AddLabel(go, "Value", "", {170, 50});
        f->title->GetGameObject()->GetRectTransform()->anchoredPosition = {-85, 0};
        f->value->GetGameObject()->GetRectTransform()->anchoredPosition = {160, 0};
        return go;
    });
    engine::Templates::Register("DebuggerButton", [](GameObject* parent) {
        // The text starts empty and is left for the user of the template to set.
        engine::Button* b = MakeButton(parent, "DebuggerButton", "", {320, 70});
        Preferred(b->GetGameObject(), 320, 70);
        return b->GetGameObject();
    });
    engine::Templates::Register("DebuggerElement", [](GameObject* parent) {
        GameObject* go = Ui("DebuggerElement", parent, {1040, 420});
        go->AddComponent<engine::Image>()->color = ROW;
        Preferred(go, 1040, 420);
        auto* e = go->AddComponent<DebuggerElement>();
        e->txtCategoryName = AddLabel(go, "CategoryName", "", {1000, 50}, 32);
        // The title covers 155 to 205 above the centre of a 420 high box, just under its top edge
        // at 210.
        e->txtCategoryName->GetGameObject()->GetRectTransform()->anchoredPosition = {0, 180};
        GameObject* grid = Ui("Grid", go, {0, 0});
        // 0.86 of 420 is about 361 from the bottom, or 151 above the centre, so the grid ends just
        // below the title.
        Stretch(grid, {0, 0}, {1, 0.86f});
        Flow(grid, 8);
        e->grid = grid;
        return go;
    });
    engine::Templates::Register(CanvasSdkDebugger::TEMPLATE, [](GameObject* parent) {
        GameObject* go = RootCanvas("CanvasSdkDebugger", parent);
        auto* c = go->AddComponent<CanvasSdkDebugger>();
        GameObject* validation = Ui("ValidationGrid", go, {0, 0});
        // The two grids meet at 0.62 of the height, so moving that edge means changing both calls.
        // The top twentieth is kept free of them.
        Stretch(validation, {0, 0.62f}, {1, 0.95f});
        Flow(validation, 8);
        GameObject* categories = Ui("CategoryGrid", go, {0, 0});
        Stretch(categories, {0, 0}, {1, 0.62f});
        Flow(categories, 12);
        engine::Button* close = MakeButton(go, "Close", "Close", {160, 70});
        auto* rt = close->GetGameObject()->GetRectTransform();
        // Both anchors sit on the top right corner, so the button keeps its own size. With 160 by
        // 70 and its centre at -90, -45, it stays 10 away from both edges.
        rt->anchorMin = rt->anchorMax = {1, 1};
        rt->anchoredPosition = {-90, -45};
        // The listener keeps a Ref and tests it before use, instead of relying on the bare pointer
        // c still being valid at the click.
        engine::Ref<CanvasSdkDebugger> self(c);
        close->onClick.AddListener([self] {
            if (self) self->Hide();
        });
        c->validationGrid = validation;
        c->categoryGrid = categories;
        // Called last, once both grids are assigned.
        c->Build();
        return go;
    });
    engine::Templates::Register("AdUnitVisualizer", [](GameObject* parent) {
        GameObject* go = Ui("AdUnitVisualizer", parent, {500, 90});
        go->AddComponent<engine::Image>()->color = ROW;  // the tap target
        Preferred(go, 500, 90);
        auto* v = go->AddComponent<Advertisement::Max::AdUnitVisualizer>();
        v->txtId = AddLabel(go, "Id", "", {260, 90}, 22);
        v->txtState = AddLabel(go, "State", "", {140, 90}, 24);
        v->txtRevenue = AddLabel(go, "Revenue", "", {100, 90}, 24);
        // The three labels fill the row exactly, since 260 + 140 + 100 is 500: the id covers -250
        // to 10, the state 10 to 150 and the revenue 150 to 250.
        v->txtId->GetGameObject()->GetRectTransform()->anchoredPosition = {-120, 0};
        v->txtState->GetGameObject()->GetRectTransform()->anchoredPosition = {80, 0};
        v->txtRevenue->GetGameObject()->GetRectTransform()->anchoredPosition = {200, 0};
        return go;
    });
    engine::Templates::Register(Advertisement::Max::PanelAdMaxDebugger::TEMPLATE, [](GameObject* parent) {
        GameObject* go = RootCanvas("PanelAdMaxDebugger", parent);
        // Replaces the order set by RootCanvas, so that this panel at 30001 lies above the other
        // debugger screen at 30000.
        go->GetComponent<engine::Canvas>()->sortingOrder = DEBUGGER_SORTING_ORDER + 1;
        auto* p = go->AddComponent<Advertisement::Max::PanelAdMaxDebugger>();
        GameObject* inter = Ui("InterstitialContainer", go, {0, 0});
        // Interstitials take the left half and rewarded units the right, both from 0.5 to 0.92 of
        // the height. The space below is left for the show buttons.
        Stretch(inter, {0, 0.5f}, {0.5f, 0.92f});
        Flow(inter, 8);
        GameObject* rewarded = Ui("RewardedContainer", go, {0, 0});
        Stretch(rewarded, {0.5f, 0.5f}, {1, 0.92f});
        Flow(rewarded, 8);
        p->interstitialContainer = inter;
        p->rewardedContainer = rewarded;
        p->btnClose = MakeButton(go, "Close", "Close", {160, 70});
        p->btnShowInterstitial = MakeButton(go, "ShowInterstitial", "Show Interstitial", {320, 70});
        p->btnShowRewarded = MakeButton(go, "ShowRewarded", "Show Rewarded", {320, 70});
        auto place = [](engine::Button* b, Vector2 anchor, Vector2 pos) {
            auto* rt = b->GetGameObject()->GetRectTransform();
            // One point for both anchors keeps the button at its own size, with pos as the offset
            // from that point.
            rt->anchorMin = rt->anchorMax = anchor;
            rt->anchoredPosition = pos;
        };
        place(p->btnClose.Get(), {1, 1}, {-90, -45});
        // At 0.25 and 0.75 of the width, each show button is centred under the container of its
        // own format.
        place(p->btnShowInterstitial.Get(), {0.25f, 0.4f}, {0, 0});
        place(p->btnShowRewarded.Get(), {0.75f, 0.4f}, {0, 0});
        return go;
    });
}

}  // namespace Vexa
