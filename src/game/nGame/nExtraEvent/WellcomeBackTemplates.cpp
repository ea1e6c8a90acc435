// The welcome-back popup as the game builds it: the title over a dimmed
// screen, the chest with its glow, the gifts' viewport and the full-screen tap.
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nExtraEvent/PopupWellcomeBack.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nReward/PopupReward.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::ExtraEvent::WellcomeBack {

using engine::GameObject;
using W = nUI::nSetting::PopupWidgets;

namespace {
// The chest the gifts come out of (the reward popup's chest widget).
constexpr auto CHEST = nGame::nConfig::TypeChest::PURPLE;
}  // namespace

void PopupWellcomeBack::RegisterTemplate() {
    nUI::nReward::PopupReward::RegisterTemplates();  // the gift item, the collect effect and the chests
    nUI::TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PopupWellcomeBack", parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        content->AddComponent<engine::Image>()->color = {0, 0, 0, 0.8f};

        GameObject* shield = GameObject::CreateUI("Shield", content);
        shield->GetRectTransform()->StretchToParent();
        shield->AddComponent<engine::RaycastBlocker>();
        GameObject* title = GameObject::CreateUI("TextAnim", content);
        title->GetRectTransform()->anchoredPosition = {0, 640};
        W::Localized(title, "Title", "EVENT_WELCOME_BACK", {960, 140}, {0, 0}, 92);
        W::Localized(title, "Des", "WELCOME_BACK_DES", {900, 80}, {0, -110}, 46);
        GameObject* vfx = W::Image(content, "ChestVFX", "extra/glow", {760, 760}, {0, -120});
        GameObject* chestParent = GameObject::CreateUI("ChestParent", content);
        chestParent->GetRectTransform()->anchoredPosition = {0, -150};
        GameObject* chest = nullptr;
        if (const auto* config = nGame::nConfig::GameAllConfig::Instance().GetChestConfig(CHEST))
            chest = engine::Templates::Instantiate(config->chestPrefab, chestParent);
        GameObject* viewport = GameObject::CreateUI("Viewport", content);
        viewport->GetRectTransform()->sizeDelta = {1000, 1000};

        // Named so a player bot taps its way through, as a player does.
        GameObject* tap = GameObject::CreateUI("BtnClaim", content);
        tap->GetRectTransform()->StretchToParent();
        tap->AddComponent<engine::RaycastBlocker>();
        tap->AddComponent<lib::qvm::UIButton>();
        engine::Label* hint = nUI::TemplateParts::Text("TxtTap", tap, 52, {900, 100}, 4);
        auto* hintRect = hint->GetRectTransform();
        hintRect->anchorMin = hintRect->anchorMax = {0.5f, 0.0f};
        hintRect->anchoredPosition = {0, 260};

        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupWellcomeBack>();
        popup->shield = shield;
        popup->textAnim = title;
        popup->btnClick = tap;
        popup->btnClick_Txt = hint;
        popup->chestVFX = vfx;
        popup->myChest = chest;
        popup->viewport = viewport->GetRectTransform();
        return root;
    });
}

}  // namespace KRV::ExtraEvent::WellcomeBack
