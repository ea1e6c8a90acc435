/*
 * Fills a bubble with reward rows, stands it above or below a world point and runs its fade. Init
 * swaps the rows, while Show ends the old fade, has the other tooltips hidden, sets position and
 * arrow, and starts a new fade. KeepOnScreen corrects the sideways place that UpdateArrow resets
 * to 0, so it has to come after Show.
 */
#include "game/nUI/nToolTip/ChestToolTip.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/nUI/nToolTip/ToolTipFade.h"

namespace nUI::nToolTip {

void ChestToolTip::Start() {
    // Registers with the manager; without it, another tooltip's show would not hide this one.
    ToolTipBase::Start();
    Hide();
}

void ChestToolTip::Init(const std::vector<nGame::nConfig::RewardDefinition>& rewards) {
    for (auto& row : itemInfos)
        if (auto* r = row.Get()) engine::Destroy(r->GetGameObject());
    itemInfos.clear();
    engine::GameObject* parent = content ? content->GetGameObject() : GetGameObject();
    for (const auto& reward : rewards) {
        engine::GameObject* go = engine::Templates::Instantiate(prefab, parent);
        auto* row = go ? go->GetComponent<nGame::nConfig::RewardInfoController>() : nullptr;
        if (!row) continue;
        row->SetReward(reward);
        itemInfos.emplace_back(row);
    }
}

void ChestToolTip::Show(engine::Vector3 position, bool isChagneDirection) {
    // The old sequence must end first, or it would go on driving the same alpha as the new one.
    Hide();
    ToolTipBase::Show();
    GetTransform()->SetPosition(position);
    bool up = isChagneDirection && GetTransform()->Position().y >= 0;
    UpdateArrow(up ? ArrowDirection::Up : ArrowDirection::Down);
    sequence = ToolTipFade::Play(canvasGroup.Get());
}

void ChestToolTip::UpdateArrow(ArrowDirection direction) {
    if (downArrow) downArrow->GetGameObject()->SetActive(direction == ArrowDirection::Down);
    if (upArrow) upArrow->GetGameObject()->SetActive(direction == ArrowDirection::Up);
    if (!content) return;
    float height = content->Size().y;
    if (direction == ArrowDirection::Down) {
        content->anchoredPosition = {0, offsetY};
        // Puts the arrow on the bubble's lower edge: offsetY 117 and height 170 give 117 - 85 =
        // 32.
        if (downArrow) downArrow->anchoredPosition = {0, offsetY - height / 2};
    } else {
        content->anchoredPosition = {0, -offsetY};
        if (upArrow) upArrow->anchoredPosition = {0, height / 2 - offsetY};
    }
}

void ChestToolTip::KeepOnScreen(float margin) {
    engine::RectTransform* bubble = content.Get();
    if (!bubble) return;
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    bubble->GetWorldCorners(c);
    const float width = static_cast<float>(engine::Screen::Width());
    float shift = 0;
    // On a screen 1080 wide with margin 10, a right edge at 1100 gives a shift of -30.
    if (c[2].x > width - margin) shift = width - margin - c[2].x;
    // Tested after the right side's shift, so a bubble too wide for both margins keeps its left
    // edge visible.
    if (c[0].x + shift < margin) shift = margin - c[0].x;
    const float scale = bubble->GetTransform()->LossyScale().x;
    // The shift is in screen pixels, the anchored position in scaled units: 30 pixels at scale 0.5
    // are 60 units.
    if (shift != 0 && scale > 0) bubble->anchoredPosition.x += shift / scale;
}

void ChestToolTip::Hide() {
    ToolTipFade::Stop(sequence, canvasGroup.Get());
}

}  // namespace nUI::nToolTip
