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
#include "game/nUI/nTutorial/TapHand.h"

namespace nUI::nTutorial {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float RING_PAD = 14;
constexpr float HAND_SIZE = 150;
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

// A bright ring just round the rect of `go`, whatever size it is given later, and a
// pointing hand that taps on it.
void Ring(GameObject* go) {
    GameObject* ring = GameObject::CreateUI("Ring", go);
    engine::RectTransform* rt = ring->GetRectTransform();
    rt->StretchToParent();
    rt->sizeDelta = {2 * RING_PAD, 2 * RING_PAD};
    auto* image = ring->AddComponent<engine::Image>();
    image->sprite = "ui/tutorial_ring";
    image->raycastTarget = false;

    GameObject* hand = GameObject::CreateUI("Hand", go);
    engine::RectTransform* h = hand->GetRectTransform();
    h->anchorMin = h->anchorMax = {0.5f, 0.5f};
    // The fingertip (near the picture's top left corner) rests on the centre.
    h->pivot = {0.12f, 0.94f};
    h->sizeDelta = {HAND_SIZE, HAND_SIZE};
    auto* picture = hand->AddComponent<engine::Image>();
    picture->sprite = "ui/tutorial_hand";
    picture->raycastTarget = false;
    hand->AddComponent<TapHand>();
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
