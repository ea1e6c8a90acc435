// The lives widget of the top bar as the game scene builds it: a heart with
// the count on it, the countdown beside it, and the unlimited badge over the heart.
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nController/LiveController.h"

#include "game/nUI/TemplateParts.h"

namespace nGame::nController {

using engine::GameObject;

namespace {
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using nUI::TemplateParts::Text;
}  // namespace

LiveController* LiveController::Create(GameObject* parent) {
    GameObject* root = GameObject::CreateUI(TEMPLATE, parent);
    auto* rect = root->GetRectTransform();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {30, -40};
    rect->sizeDelta = {320, 110};

    GameObject* bar = Picture("LiveBar", root, "ui/button_blue", {320, 110});
    GameObject* heart = Picture("Heart", bar, "item/heart", {110, 110});
    heart->GetRectTransform()->anchoredPosition = {-110, 0};
    engine::Label* count = Text("TxtLive", heart, 46, {100, 100});
    engine::Label* time = Text("TxtTime", bar, 40, {200, 90});
    time->GetRectTransform()->anchoredPosition = {40, 0};
    GameObject* unlimited = GameObject::CreateUI("LiveUnlimited", bar);
    unlimited->GetRectTransform()->sizeDelta = {110, 110};
    unlimited->GetRectTransform()->anchoredPosition = {-110, 0};
    Picture("HeartUnlimited", unlimited, "item/heart_unlimited", {110, 110});
    unlimited->SetActive(false);

    engine::ConstructionScope scope;
    auto* controller = root->AddComponent<LiveController>();
    // The widget hides and shows without switching the controller off (its countdown goes on).
    controller->liveObj = bar;
    controller->txtLive = count;
    controller->txtTime = time;
    controller->goLiveUnlimited = unlimited;
    return controller;
}

}  // namespace nGame::nController
