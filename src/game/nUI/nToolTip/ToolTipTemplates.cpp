/*
 * Builds the two reward tooltips in code: a root with a canvas group, a bubble picture, arrows and
 * a place for reward rows. Both makers first register the shared row template, because the
 * tooltips later create their rows from its name. ChestToolTip gets its rows directly under the
 * bubble and moves bubble and arrows itself, while RewardTipGroup keeps the fixed layout set here
 * and starts with one pooled widget.
 */
#include "game/nUI/nToolTip/ToolTipTemplates.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/nGame/nTournament/TournamentRecord.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nToolTip {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;

namespace {

// Both tooltips use this size, and the offsets below are worked out from its height.
constexpr Vector2 BUBBLE{440, 170};
constexpr engine::Color INK{0.16f, 0.22f, 0.42f, 1};

void RegisterRow() {
    TemplateParts::RegisterOnce(ToolTipTemplates::REWARD_ROW, [](GameObject* parent) {
        auto* view = KRV::Tournament::RewardInfoView::Create(parent, "TooltipReward", {0, 0}, 80, 32);
        if (engine::Label* l = view->amount.Get()) {
            l->color = INK;
            l->outlineWidth = 0;
            l->GetRectTransform()->anchoredPosition = {0, -56};  // beneath the icon, not over it
        }
        if (engine::Image* icon = view->icon.Get()) icon->GetRectTransform()->anchoredPosition = {0, 14};
        return view->GetGameObject();
    });
}

// The rewards stand side by side, centred.
GameObject* SideBySide(GameObject* go) {
    auto* layout = go->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout only positions the rewards; they keep their own sizes.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return go;
}

GameObject* Row(GameObject* bubble) {
    GameObject* items = GameObject::CreateUI("Items", bubble);
    // 420 by 130, which leaves 10 free at each side and 20 above and below when centred in the
    // bubble.
    items->GetRectTransform()->sizeDelta = {BUBBLE.x - 20, BUBBLE.y - 40};
    return SideBySide(items);
}

engine::CanvasGroup* Hidden(GameObject* go) {
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;  // a tap on the bubble goes to what is under it
    return group;
}

}  // namespace

ChestToolTip* ToolTipTemplates::MakeChestToolTip(GameObject* parent) {
    RegisterRow();
    GameObject* root = GameObject::CreateUI("ChestToolTip", parent);
    GameObject* bubble = W::Image(root, "Content", "ui/tooltip", BUBBLE, {0, 0});
    GameObject* down = W::Image(root, "DownArrow", "ui/tooltip_arrow", {48, 32}, {0, 0});
    GameObject* up = W::Image(root, "UpArrow", "ui/tooltip_arrow", {48, 32}, {0, 0});
    // The same picture serves both arrows, turned half round to point up.
    up->GetTransform()->SetLocalEulerAngles({0, 0, 180});
    engine::ConstructionScope scope;
    auto* tip = root->AddComponent<ChestToolTip>();
    // At alpha 0 from the start, so nothing is seen before the first Show.
    tip->canvasGroup = Hidden(root);
    tip->content = bubble->GetRectTransform();
    tip->downArrow = down->GetRectTransform();
    tip->upArrow = up->GetRectTransform();
    // The bubble's edge meets the arrow: its centre half a bubble and an arrow from the point.
    tip->offsetY = BUBBLE.y / 2 + 32;
    tip->prefab = REWARD_ROW;
    SideBySide(bubble);  // ChestToolTip makes its rows right under `content`
    return tip;
}

RewardTipGroup* ToolTipTemplates::MakeRewardTipGroup(GameObject* parent) {
    RegisterRow();
    // The bubble stands above the reward it tells of, its arrow pointing down at it.
    GameObject* root = GameObject::CreateUI("ToolTip", parent);
    // The centre is at 85 + 60 = 145, so the lower edge is at 60 and the arrow, centred at 62,
    // overlaps it without a gap.
    GameObject* bubble = W::Image(root, "Bubble", "ui/tooltip", BUBBLE, {0, BUBBLE.y / 2 + 60});
    W::Image(root, "Arrow", "ui/tooltip_arrow", {48, 32}, {0, 62});
    GameObject* items = Row(bubble);
    engine::ConstructionScope scope;
    auto* tip = root->AddComponent<RewardTipGroup>();
    tip->group = Hidden(root);
    tip->rowTemplate = REWARD_ROW;
    // ShowAt needs this first widget: it returns early on an empty pool and takes the row for
    // further widgets from this one's parent. It stays inactive until ShowAt fills it.
    GameObject* first = engine::Templates::Instantiate(REWARD_ROW, items);
    first->SetActive(false);
    tip->rewards.emplace_back(first->GetComponent<nGame::nConfig::RewardInfoController>());
    return tip;
}

}  // namespace nUI::nToolTip
