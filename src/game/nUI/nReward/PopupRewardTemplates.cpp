// The reward popup as the game scene builds it, with the default templates of
// its reward item, its collect burst and the chests it can show (ChestUI).

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nReward/ChestUI.h"
#include "game/nUI/nReward/PopupReward.h"

namespace nUI::nReward {

using engine::GameObject;

namespace {
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
// The reward amounts are outlined a little heavier than other texts.
engine::Label* Text(const std::string& name, GameObject* parent, float size, engine::Vector2 box) {
    return nUI::TemplateParts::Text(name, parent, size, box, 4);
}
}  // namespace

void PopupReward::RegisterTemplates() {
    // The name equals the default of prefabRewardITem, by which SetDatas instantiates the items,
    // so the two must change together.
    RegisterOnce("RewardItem", [](GameObject* parent) {
        GameObject* item = GameObject::CreateUI("RewardItem", parent);
        // At a width of 220, neighbours on the grid's step of 300 keep 80 between them at full
        // scale.
        item->GetRectTransform()->sizeDelta = {220, 260};
        // InitRewardItem finds the icon and the amount by component type and not by name, so a
        // second Image or Label in this item could be picked instead.
        Picture("Icon", item, "", {200, 200})->GetRectTransform()->anchoredPosition = {0, 30};
        Text("Amount", item, 56, {260, 80})->GetRectTransform()->anchoredPosition = {0, -100};
        return item;
    });
    // ClaimItemReward looks for this name, the default of collectFX, and leaves no burst behind if
    // it is not registered.
    RegisterOnce("RewardCollectFX", [](GameObject* parent) {
        return Picture("RewardCollectFX", parent, "ui/icon_star", {160, 160});
    });
    // SetDatas instantiates a chest by its chestPrefab name, so the chest templates are registered
    // together with the popup.
    ChestUI::RegisterTemplates();
    RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI(TEMPLATE, parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        auto* dim = content->AddComponent<engine::Image>();
        dim->color = {0, 0, 0, 0.8f};

        GameObject* shield = GameObject::CreateUI("Shield", content);
        shield->GetRectTransform()->StretchToParent();
        shield->AddComponent<engine::RaycastBlocker>();
        engine::Label* caption = Text("TextAnim", content, 84, {900, 140});
        caption->GetRectTransform()->anchoredPosition = {0, 620};
        caption->SetText(nLocalization::LocalizationController::GetText("CONGRATULATIONS"));
        GameObject* vfx = Picture("ChestVFX", content, "ui/icon_star", {700, 700});
        vfx->GetComponent<engine::Image>()->color = {1, 0.9f, 0.5f, 0.6f};
        GameObject* chestParent = GameObject::CreateUI("ChestParent", content);
        // With a chest, the items start from this spot and then travel to their places in the
        // viewport, which has its own origin.
        chestParent->GetRectTransform()->anchoredPosition = {0, -150};
        GameObject* viewport = GameObject::CreateUI("Viewport", content);
        viewport->GetRectTransform()->sizeDelta = {1000, 1000};
        GameObject* fxParent = GameObject::CreateUI("FX", content);

        GameObject* tap = GameObject::CreateUI("BtnClick", content);
        tap->GetRectTransform()->StretchToParent();
        tap->AddComponent<engine::RaycastBlocker>();
        auto* button = tap->AddComponent<lib::qvm::UIButton>();
        // The hint is a child of the tap area, so hiding the button while the items appear hides
        // the text too.
        engine::Label* hint = Text("TxtTap", tap, 52, {900, 100});
        auto* hintRect = hint->GetRectTransform();
        // Both anchors sit at the bottom centre, so the 260 below is counted from the bottom edge
        // whatever the screen height.
        hintRect->anchorMin = hintRect->anchorMax = {0.5f, 0.0f};
        hintRect->anchoredPosition = {0, 260};

        engine::ConstructionScope scope;
        // The template does not fill particleSystems, so SShow's particle loop has nothing to play
        // unless something else adds entries.
        auto* popup = root->AddComponent<PopupReward>();
        popup->btnClick = button;
        popup->btnClick_Txt = hint;
        popup->chestParent = chestParent->GetTransform();
        popup->chestVFX = vfx;
        popup->shield = shield;
        popup->collectFXParent = fxParent->GetTransform();
        popup->textAnim = caption->GetGameObject();
        popup->viewport = viewport->GetRectTransform();
        // Layouts out of the chest: the same grid the chestless popup uses.
        for (int n = 1; n <= 9; ++n) {
            // Counts from 1 to 9 get a layout here; for a larger one GetSpawnConfig finds no entry
            // among these.
            RewardSpawn spawn;
            spawn.count = n;
            for (int i = 0; i < n; ++i)
                spawn.anchors.push_back(GridPosition(i, n));
            // Seven items or more take three rows, the first of them at y = 600, and are shown at
            // 0.8 of their size.
            spawn.scale = n > 6 ? engine::Vector3{0.8f, 0.8f, 1} : engine::Vector3::One();
            popup->spawnsConfig.push_back(spawn);
        }
        return root;
    });
}

}  // namespace nUI::nReward
