#pragma once
// The screw collection's screens: the home widget (current milestone, progress, reward, countdown, and the count-in
// of the screws won since the last visit), the milestone list popup, the intro, and the list's rows.
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nUI/nHome/UIHomeIcon.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::ScrewCollection {

class ScrewCollectionHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    engine::Ref<engine::GameObject> goIconScrew;
    engine::Ref<engine::Label> txtScrewCollectionProgress;
    engine::Ref<engine::Label> txtScrewCollectionTarget;
    engine::Ref<engine::Image> fillScrewCollection;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Label> rewardText;
    // Screws on their way in (shown by the flight; the saved pending count keeps them until a step commits).
    int valueToAdd = 0;
    std::vector<nGame::nConfig::RewardDefinition> tempReward;

    float TimeLeft() const override;
    void Refresh();
    void CompletedAllMilestone();
    void UpdateReward(int milestone);
    // Flies the pending screws in, then counts them; waits while a flight or a step runs.
    void ShowScrewCollected();
    // The flight has landed: the count-in steps run.
    void OnCollect();
    bool IsShowCollect() const;
    bool IsBusy() const { return flying || countingIn; }
    void OnClick();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine IECountIn();
    bool flying = false;
    bool countingIn = false;
    bool showAgain = false;
};

class ScrewRewardController : public engine::Component {
public:
    engine::Ref<engine::Label> txtMilestone;
    engine::Ref<engine::Label> txtRewardCount;
    engine::Ref<engine::Image> imgIconReward;
    engine::Ref<engine::GameObject> goComplete;
    engine::Ref<engine::GameObject> goMilestoneLock;
    engine::Ref<engine::GameObject> goLock;
    engine::Ref<engine::GameObject> goPass;
    engine::Ref<engine::GameObject> rewardGroup;
    engine::Ref<engine::GameObject> check;
    engine::Ref<engine::Image> fillProgress;
    int id = 0;

    void InitReward(int id, nGame::nConfig::TypeReward typeReward, int rewardCount, const std::string& icon);
    void UpdateReward(int id);
};

class PopupScrewCollection : public lib::qvm::PopupUI<PopupScrewCollection> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupScrewCollection";
    static constexpr const char* ROW_TEMPLATE = "ScrewCollection/RewardRow";
    static constexpr float ROW_HEIGHT = 170;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Transform> tfRewards;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Label> rewardTxt;
    engine::Ref<engine::Label> txtFillReward;
    engine::Ref<engine::Label> txtTimeCounter;
    engine::Ref<engine::Image> fillProgress;
    engine::Ref<engine::GameObject> goTop;
    std::vector<engine::Ref<ScrewRewardController>> listRewards;

    void SShow() override;
    void HHide() override;
    void InitAllReward();
    void UpdateReward();
    void ScrollTo(engine::RectTransform* target);
    void ScrollToBottomImmediately();
    // The row index the list scrolls to for a milestone.
    static int ScrollRow(int unlock, int rows);

private:
    engine::Routine IECountDown();
    engine::RoutineHandle countdown;
};

class PopupScrewCollectionIntro : public lib::qvm::PopupUI<PopupScrewCollectionIntro> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupScrewCollectionIntro";

    engine::Ref<engine::Label> txtTimeCounter;

    void SShow() override;
    void HHide() override;
    void OnClickPlay();

    static void RegisterTemplates();

private:
    engine::Routine IECountDown();
    engine::RoutineHandle countdown;
};

}  // namespace KRV::ScrewCollection
