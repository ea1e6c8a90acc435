#pragma once
// The tournament's ranking panel. While the tournament runs it shows the time
// left, the streak bonus, the milestone bar (which pays the milestones the
// points have reached) and the live ranking with a floating row for the player;
// once it has ended, the final rank with its reward to claim, or continue.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nTournament/TournamentRecord.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Tournament {

class PanelTournament : public lib::qvm::PopupUI<PanelTournament> {
public:
    static constexpr float TOOLTIP_FADE = 0.2f;
    static constexpr float TOOLTIP_STAY = 3.0f;
    static constexpr float SEGMENT_DELAY = 0.1f;
    static constexpr float SEGMENT_TIME = 0.4f;
    // The tooltip hides once the list scrolls it this high (world units).
    static constexpr float TOOLTIP_HIDE_HEIGHT = -2.5f;

    engine::Ref<engine::Label> txtTime;
    engine::Ref<engine::ScrollRect> scrollView;
    std::string recordBot = TournamentRecord::BOT_TEMPLATE;
    std::string recordPlayer = TournamentRecord::PLAYER_TEMPLATE;
    engine::Ref<engine::GameObject> recordContainer;
    std::vector<engine::Ref<TournamentRecord>> tournamentRecords;
    std::vector<engine::Ref<engine::GameObject>> activeObjs;
    engine::Ref<engine::GameObject> botScrollViewActive;
    std::vector<engine::Ref<engine::GameObject>> streakObjs;
    engine::Ref<engine::Label> txtProgress;
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<RewardInfoView> reward;
    engine::Ref<TournamentRecord> playerRecord;
    engine::Ref<engine::Transform> topMove, botMove;
    std::vector<engine::Ref<engine::GameObject>> finishObjs;
    engine::Ref<engine::GameObject> botScrollViewFinish;
    engine::Ref<engine::Label> txtRank;
    engine::Ref<RewardInfoView> rewardEndEvent;
    engine::Ref<engine::GameObject> noReward;
    engine::Ref<engine::GameObject> btnClaim, btnCountinue;
    engine::Ref<engine::CanvasGroup> toolTip;
    std::vector<engine::Ref<RewardInfoView>> tooltipRewards;
    bool isEventActive = false;
    engine::Ref<TournamentRecord> playerRecordView;
    engine::Ref<engine::Transform> toolTipParent;
    // The controls locked while the milestone bar runs.
    engine::Ref<engine::CanvasGroup> controls;

    void InitRanking();
    void SShow() override;
    void HHide() override;
    void UpdateRanking();
    void SetPlayerRecord(int rank);
    void Refresh();
    void SetGroup(bool isActive);
    void RefreshActiveGroup();
    void RefreshFinishGroup();
    void FollowRecord();
    void OnScroll();
    void StartProgressBar();
    bool IsProgressRunning() const { return progressRunning; }
    void OnClickClaim();
    void OnClickContinue();
    void OnClickClose() { HHide(); }
    void OnShowToolTip(const nGame::nGameEvent::EventShowToolTip& e);
    void ShowTooltip(engine::Transform* parent, const std::vector<nGame::nConfig::RewardDefinition>& rewards);
    void HideToolTip();
    // The bot row rank of ranked bot `position` (from 1): the player's rank is left free.
    static int BotRowRank(int position, int playerRank) { return position >= playerRank ? position + 1 : position; }

    static constexpr const char* TEMPLATE = "Popups/PanelTournament";
    static constexpr const char* TOOLTIP_REWARD_TEMPLATE = "Tournament/TooltipReward";
    static void RegisterTemplates();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CountDown();
    engine::Routine Follow();
    void ShowSegment(int idx, float value);
    void LockControls(bool locked);
    engine::RoutineHandle countdown, follow;
    engine::Sequence progress;
    bool progressRunning = false;
    bool listening = false;
};

}  // namespace KRV::Tournament
