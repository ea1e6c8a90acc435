// The tutorial panel as the game scene makes it: the highlight layer (the
// shade with its hole, the copies of the highlighted widget, a ring round it),
// the tap-target layer (a catch-all that swallows stray taps and the ringed
// tap target) and the instruction bubble above both.
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nTutorial/PanelTutorial.h"

namespace nUI::nTutorial {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float RING_WIDTH = 8;
const engine::Color RING_COLOR{1.0f, 0.84f, 0.22f, 1};
const engine::Color TEXT_COLOR{0.16f, 0.22f, 0.42f, 1};

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->StretchToParent();
    return go;
}

engine::CanvasGroup* Layer(const std::string& name, GameObject* parent) {
    auto* group = Stretched(name, parent)->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    return group;
}

// A bright frame just outside the rect of `go`, whatever size it is given later.
void Ring(GameObject* go) {
    struct Edge {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, size;
    };
    const float w = RING_WIDTH;
    for (const Edge& e :
         {Edge{"Top", {0, 1}, {1, 1}, {0.5f, 0}, {2 * w, w}}, Edge{"Bottom", {0, 0}, {1, 0}, {0.5f, 1}, {2 * w, w}},
          Edge{"Left", {0, 0}, {0, 1}, {1, 0.5f}, {w, 0}}, Edge{"Right", {1, 0}, {1, 1}, {0, 0.5f}, {w, 0}}}) {
        GameObject* edge = GameObject::CreateUI(std::string("Ring") + e.name, go);
        engine::RectTransform* rt = edge->GetRectTransform();
        rt->anchorMin = e.anchorMin;
        rt->anchorMax = e.anchorMax;
        rt->pivot = e.pivot;
        rt->sizeDelta = e.size;
        rt->anchoredPosition = {0, 0};
        auto* image = edge->AddComponent<engine::Image>();
        image->color = RING_COLOR;
        image->raycastTarget = false;
    }
}

}  // namespace

void PanelTutorial::RegisterTemplate() {
    TemplateParts::RegisterOnce(IMAGE_TEMPLATE, [](GameObject* parent) {
        GameObject* go = GameObject::CreateUI("ImageCopy", parent);
        go->AddComponent<engine::Image>()->raycastTarget = false;
        return go;
    });
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = Stretched("PanelTutorial", parent);
        // The content root has no picture of its own: each layer brings its own shade.
        GameObject* content = Stretched("Content", root);

        engine::CanvasGroup* group2 = Layer("Group2", content);
        auto* background = Stretched("Background", group2->GetGameObject())->AddComponent<CustomRaycastFilter>();
        GameObject* copies = Stretched("Images", group2->GetGameObject());
        GameObject* firstCopy = engine::Templates::Instantiate(IMAGE_TEMPLATE, copies);
        firstCopy->SetActive(false);
        GameObject* ring = GameObject::CreateUI("ClickPoint2", group2->GetGameObject());
        ring->GetRectTransform()->sizeDelta = {TAP_SIZE, TAP_SIZE};
        Ring(ring);

        engine::CanvasGroup* group1 = Layer("Group1", content);
        // Taps away from the target land here and go no further, so no other screw moves.
        Stretched("Blocker", group1->GetGameObject())->AddComponent<engine::RaycastBlocker>();
        GameObject* point = GameObject::CreateUI("ClickPoint1", group1->GetGameObject());
        point->GetRectTransform()->sizeDelta = {TAP_SIZE, TAP_SIZE};
        // Clear, but it takes the tap over the marked object.
        point->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0};
        auto* button = point->AddComponent<lib::qvm::UIButton>();
        Ring(point);

        GameObject* bubble = nSetting::PopupWidgets::Image(content, "TextArea", "ui/tooltip", {900, 170}, TEXT_AT_TAP);
        bubble->GetComponent<engine::Image>()->raycastTarget = false;
        auto* textGroup = bubble->AddComponent<engine::CanvasGroup>();
        textGroup->alpha = 0;
        textGroup->blocksRaycasts = false;
        engine::Label* label = TemplateParts::Text("Txt", bubble, TEXT_SIZE, {840, 140}, 0);
        label->color = TEXT_COLOR;

        engine::ConstructionScope scope;
        auto* panel = root->AddComponent<PanelTutorial>();
        panel->group1 = group1;
        panel->clickPoint1 = button;
        panel->group2 = group2;
        panel->background = background;
        panel->clickPoint2 = ring->GetRectTransform();
        panel->imageList.emplace_back(firstCopy->GetComponent<engine::Image>());
        panel->textArea = textGroup;
        panel->txt = label;
        return root;
    });
}

}  // namespace nUI::nTutorial
