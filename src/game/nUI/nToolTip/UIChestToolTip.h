#pragma once
// The event panels' reward tooltip: a description, the rewards in one or (past
// five) two row containers with pooled rows, an arrow on any of four sides, and
// optionally a sideways shift that keeps the bubble inside the popup canvas.
// Arrows are placed one and two frames after Show, once the rebuilt content
// has its size.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TweenSequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nConfig/RewardInfoController.h"
#include "game/nUI/nToolTip/ToolTipManager.h"

namespace KRV {

class UIChestToolTip : public nUI::nToolTip::ToolTipBase {
public:
    enum class ArrowDirection { Down = 0, Up = 1, Left = 2, Right = 3 };
    static constexpr int ROWS_IN_ONE_CONTAINER = 5;
    static constexpr float SCREEN_MARGIN = 5;
    static constexpr float SIDE_ARROW_INSET = 10;

    engine::Ref<engine::Label> txtDescription;
    engine::Ref<engine::GameObject> itemContainer, itemContainer2;  // the second is optional
    // Templates the pools grow from (our stand-in for copying a list's first row).
    std::string itemTemplate, itemTemplate2;
    std::vector<engine::Ref<nGame::nConfig::RewardInfoController>> itemInfos, itemInfos2;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> downArrow, upArrow, leftArrow, rightArrow;  // left and right optional
    float offsetX = 200, offsetY = 200;
    engine::Sequence sequence;

    // No rewards: only the description shows.
    void Init(const std::optional<std::vector<nGame::nConfig::RewardDefinition>>& rewards,
              const std::string& description = {});
    void Show(engine::Vector3 position, ArrowDirection direction, bool isFlexContext);
    void UpdateArrow(ArrowDirection direction, bool isFlexContext);
    void Hide() override;
    // The content's sideways shift that keeps the bubble inside the popup canvas.
    float GetContextX() const;
    // The same rule on plain numbers: canvas width W, content width w, the tooltip's own x.
    static float ContextX(float canvasWidth, float contentWidth, float x);

protected:
    void Start() override;

private:
    using ToolTipBase::Show;
    engine::Routine IEUpdateArow(ArrowDirection direction, bool isFlexContext);
    void Fill(std::vector<engine::Ref<nGame::nConfig::RewardInfoController>>& pool, const std::string& templateName,
              engine::GameObject* container, const nGame::nConfig::RewardDefinition& reward);

    engine::RoutineHandle arrowRoutine;
};

}  // namespace KRV
