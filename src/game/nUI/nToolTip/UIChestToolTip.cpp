/*
 * Shows a description and up to two containers of pooled rewards in a bubble, with an arrow on the
 * side of the given direction. Init fills the content, then Show places the tooltip, starts the
 * fade and calls UpdateArrow. That sets the bubble's offset at once but leaves the arrows to a
 * coroutine, as their places depend on the content's size after layout. The coroutine also applies
 * the sideways shift from GetContextX, which must come before the side arrows are placed.
 */
#include "game/nUI/nToolTip/UIChestToolTip.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/etc/UtilityExtension.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nToolTip/ToolTipFade.h"

namespace KRV {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::RewardInfoController;
using nUI::nToolTip::ToolTipFade;

namespace {
// Without a popup canvas the reference width of the UI.
constexpr float REFERENCE_WIDTH = 1080;
}  // namespace

void UIChestToolTip::Start() {
    ToolTipBase::Start();
    Hide();
}

void UIChestToolTip::Init(const std::optional<std::vector<RewardDefinition>>& rewards, const std::string& description) {
    if (txtDescription) txtDescription->SetText(description);
    const int n = rewards ? static_cast<int>(rewards->size()) : 0;
    // A missing list hides the container; an empty list leaves it on without rows.
    if (itemContainer) itemContainer->SetActive(rewards.has_value());
    if (itemContainer2) itemContainer2->SetActive(n > ROWS_IN_ONE_CONTAINER);
    // Both pools are freed before the early return, so rows of an earlier Init do not stay in use
    // when no rewards are given.
    etc::UtilityExtension::Free(itemInfos);
    etc::UtilityExtension::Free(itemInfos2);
    if (!rewards) return;
    // 7 rewards: 4 above and 3 below.
    const int first = (n > ROWS_IN_ONE_CONTAINER && itemContainer2) ? n - n / 2 : n;
    for (int i = 0; i < n; ++i) {
        if (i < first)
            Fill(itemInfos, itemTemplate, itemContainer.Get(), (*rewards)[i]);
        else
            Fill(itemInfos2, itemTemplate2.empty() ? itemTemplate : itemTemplate2, itemContainer2.Get(), (*rewards)[i]);
    }
}

void UIChestToolTip::Fill(std::vector<engine::Ref<RewardInfoController>>& pool, const std::string& templateName,
                          engine::GameObject* container, const RewardDefinition& reward) {
    RewardInfoController* row = etc::UtilityExtension::Obtain(pool, templateName, container);
    // A row that cannot be obtained is left out, and the remaining rewards are still filled in.
    if (!row) return;
    row->SetReward(reward);
    row->GetGameObject()->SetActive(true);
}

void UIChestToolTip::Show(engine::Vector3 position, ArrowDirection direction, bool isFlexContext) {
    Hide();
    ToolTipBase::Show();
    GetTransform()->SetPosition(position);
    UpdateArrow(direction, isFlexContext);
    sequence = ToolTipFade::Play(canvasGroup.Get());
}

void UIChestToolTip::UpdateArrow(ArrowDirection direction, bool isFlexContext) {
    // All arrows go off here, and the coroutine turns on just the one it has placed, so none is
    // seen at the place of an earlier show.
    for (auto* arrow : {downArrow.Get(), upArrow.Get(), leftArrow.Get(), rightArrow.Get()})
        if (arrow) arrow->GetGameObject()->SetActive(false);
    if (content) {
        switch (direction) {
            case ArrowDirection::Down:
                content->anchoredPosition = {0, offsetY};
                break;
            case ArrowDirection::Up:
                content->anchoredPosition = {0, -offsetY};
                break;
            case ArrowDirection::Left:
                content->anchoredPosition = {offsetX, 0};
                break;
            case ArrowDirection::Right:
                content->anchoredPosition = {-offsetX, 0};
                break;
        }
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content.Get());
    }
    // A show that follows a show places the arrows for the newer one only.
    if (arrowRoutine) StopCoroutine(arrowRoutine);
    arrowRoutine = StartCoroutine(IEUpdateArow(direction, isFlexContext));
}

engine::Routine UIChestToolTip::IEUpdateArow(ArrowDirection direction, bool isFlexContext) {
    // The size is read one frame after the rebuild; the content may be destroyed in the meantime,
    // hence the check after each wait.
    co_await engine::NextFrame{};
    if (!content) co_return;
    const float height = content->Size().y;
    engine::RectTransform* shown = nullptr;
    switch (direction) {
        case ArrowDirection::Down:
            shown = downArrow.Get();
            // Lower edge of the bubble, as its centre is offsetY above the point: 200 - 300 / 2 =
            // 50 for a height of 300.
            if (shown) shown->anchoredPosition = {0, offsetY - height / 2};
            break;
        case ArrowDirection::Up:
            shown = upArrow.Get();
            if (shown) shown->anchoredPosition = {0, height / 2 - offsetY};
            break;
        case ArrowDirection::Left:
            shown = leftArrow.Get();
            break;
        case ArrowDirection::Right:
            shown = rightArrow.Get();
            break;
    }
    if (shown) shown->GetGameObject()->SetActive(true);
    // Replaces the content's x and leaves the up or down arrow on the point.
    if (isFlexContext) content->anchoredPosition.x = GetContextX();
    if (direction != ArrowDirection::Left && direction != ArrowDirection::Right) co_return;
    // Side arrows wait one more frame and then read x and width again, so they follow the shifted
    // bubble.
    co_await engine::NextFrame{};
    if (!content) co_return;
    const float x = content->anchoredPosition.x;
    const float width = content->Size().x;
    // Left edge of the bubble, moved 10 inwards: x 200 and width 300 give 200 - 150 + 10 = 60.
    if (direction == ArrowDirection::Left && leftArrow)
        leftArrow->anchoredPosition = {x - width / 2 + SIDE_ARROW_INSET, 0};
    if (direction == ArrowDirection::Right && rightArrow)
        rightArrow->anchoredPosition = {x + width / 2 - SIDE_ARROW_INSET, 0};
}

void UIChestToolTip::Hide() {
    ToolTipFade::Stop(sequence, canvasGroup.Get());
}

// Takes x as measured from the canvas centre, so the canvas reaches from -half to half. With
// canvas 1080, content 400 and x 450, the right side is 450 + 200 + 5 = 655, past 540, and the
// result is -115. With x -450 it is 115, and with x 100 both sides fit and it is 0.
float UIChestToolTip::ContextX(float canvasWidth, float contentWidth, float x) {
    const float half = canvasWidth / 2;
    const float right = x + contentWidth / 2 + SCREEN_MARGIN;
    const float left = x - contentWidth / 2 - SCREEN_MARGIN;
    // Too wide for the canvas: both sides cannot be kept, so centre it on the canvas.
    if (contentWidth + 2 * SCREEN_MARGIN > canvasWidth) return -x;
    if (right > half) return half - right;
    if (left < -half) return -half - left;
    return 0;
}

float UIChestToolTip::GetContextX() const {
    // Stays in use when the manager, the popup canvas or its rect is absent.
    float canvasWidth = REFERENCE_WIDTH;
    if (nUI::GUIManager* gui = nUI::GUIManager::Instance())
        if (engine::Canvas* canvas = gui->CanvasPopup())
            if (auto* rect = canvas->GetGameObject()->GetRectTransform()) canvasWidth = rect->Size().x;
    // No content counts as width 0, so just the tooltip's own x and the margin decide.
    const float width = content ? content->Size().x : 0;
    const auto* own = GetGameObject()->GetRectTransform();
    const float x = own ? own->anchoredPosition.x : 0;
    return ContextX(canvasWidth, width, x);
}

}  // namespace KRV
