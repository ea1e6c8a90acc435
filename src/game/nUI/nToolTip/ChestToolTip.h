#pragma once
// A reward tooltip whose bubble sits above or below the tapped item, with the
// arrow on the edge facing it. Its rows are made again on every Init.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/TweenSequence.h"
#include "engine/ui/CanvasGroup.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nConfig/RewardInfoController.h"
#include "game/nUI/nToolTip/ToolTipManager.h"

namespace nUI::nToolTip {

class ChestToolTip : public ToolTipBase {
public:
    enum class ArrowDirection { Down = 0, Up = 1 };

    std::string prefab;  // template of one reward row (a RewardInfoController)
    std::vector<engine::Ref<nGame::nConfig::RewardInfoController>> itemInfos;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> downArrow, upArrow;
    float offsetY = 200;
    engine::Sequence sequence;

    void Init(const std::vector<nGame::nConfig::RewardDefinition>& rewards);
    // At a world position; with isChagneDirection the bubble goes below a point in
    // the upper half of the world (arrow up), otherwise it always goes above.
    void Show(engine::Vector3 position, bool isChagneDirection);
    void UpdateArrow(ArrowDirection direction);
    // Slides the bubble sideways (the arrow stays on the point) so it stands `margin` screen
    // pixels inside the screen's edges; for a point near an edge.
    void KeepOnScreen(float margin = 10);
    void Hide() override;

protected:
    void Start() override;

private:
    using ToolTipBase::Show;
};

}  // namespace nUI::nToolTip
