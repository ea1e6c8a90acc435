#pragma once
// The win streak's milestone popup: a ladder of chest rows that scrolls up to the current streak, a fill bar
// and a balloon rising with it, and the period's countdown. Rows claim their chest through the manager.
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nWinStreak/WinStreakConfig.h"
#include "game/nUI/nReward/ChestUI.h"
#include "game/nUI/nToolTip/ChestToolTip.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

// The balloons beside the ladder: they rise with the streak, swell going up, shrink going down and settle after.
class WinStreakBalloon : public engine::Component {
public:
    static constexpr float MAX_SHADOW_HEIGHT = 460;
    static constexpr float SCALE_SPEED = 2;

    engine::Ref<engine::Transform> shadow;
    std::vector<engine::Ref<engine::Transform>> balloons;
    float maxHeight = 0;
    float currentProgess = 0;
    float currentSize = 1;

    float Height() const { return currentProgess * maxHeight; }
    void SetProgress(float progress);
    void Move(float progress);
    void Stop();
    void UpdateHeight(float progress);
    void UpdateShadow();
    void UpdateBallonSize(float size);
    void MoveBalloonSize(bool isUp);
    bool IsSettling() const { return static_cast<bool>(settle); }

protected:
    void Awake() override;
    void OnEnable() override { UpdateBallonSize(1); }

private:
    engine::Routine Settle();
    engine::RoutineHandle settle;
};

namespace KRV::Winstreak {

// One milestone row: its chest, streak label, claim button and collected mark.
class WinStreakLayer : public engine::Component {
public:
    static constexpr float UI_HEIGHT = 460;

    int level = 0;
    engine::Ref<engine::Transform> chestPos;
    engine::Ref<engine::Label> milestoneTxt;
    engine::Ref<engine::GameObject> collectedMilestone;
    engine::Ref<lib::qvm::UIButton> buttonClaim;
    engine::Ref<lib::qvm::UIButton> buttonChest;
    engine::Ref<engine::Transform> toolTipPosition;
    std::optional<WinStreakConfig::Data> data;
    engine::Ref<ChestUI> myChest;

    float UIHeight() const { return UI_HEIGHT; }
    void SetLevel(int value);
    void UpdateUI();
    void UpdateButton();
    void InitChest();
    void ShowChestToolTip();
    void UnlockChest();
    bool OpenAllChest() const;

protected:
    void Awake() override;
    void OnEnable() override { UpdateUI(); }
};

class PopupWinStreak : public lib::qvm::PopupUI<PopupWinStreak>, public engine::IPointerClickHandler {
public:
    static constexpr float ROW_STEP = 460;
    static constexpr float SHOW_DELAY = 1;
    static constexpr float SCROLL_TIME = 1;

    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> milestoneContainerRect;
    engine::Ref<WinStreakBalloon> balloon;
    engine::Ref<engine::GameObject> goMask;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::RectTransform> track;  // the bar's rail, as tall as the ladder
    engine::Ref<engine::Label> timeTxt;
    engine::Ref<nUI::nToolTip::ChestToolTip> chestToolTip;
    std::vector<engine::Ref<WinStreakLayer>> winStreakLayers;
    int curWinStreak = 0;
    std::vector<WinStreakConfig::Data> milestoneConfigs;
    float milestoneHeight = ROW_STEP;
    bool isInited = false;

    void SShow() override;
    void HHide() override;
    void InitMilestone();
    // The id (1-based place) of the last milestone at or below the streak; 0 when none.
    int GetMilestoneId(int winStreak) const;
    float LerpIdToBarFill(float lerpId) const;
    // Every row's chest and claim button again (after a claim).
    void RefreshRows();
    void OnShowToolTip(const nGame::nGameEvent::EventShowToolTip& e);
    void ShowTooltip(engine::Transform* showTransform, const std::vector<nGame::nConfig::RewardDefinition>& rewards);
    // A tap anywhere in the popup that no button takes hides the tooltip.
    void OnPointerClick(engine::PointerEventData& e) override;

    static void RegisterTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAnimation();
    engine::Routine PlaceBalloon();
    engine::Routine Timer();
    void ScrollTo(float v);
    engine::RoutineHandle timer;
};

}  // namespace KRV::Winstreak
