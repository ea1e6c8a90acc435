#pragma once
// The turbo race's ranking: one row per bot and the player's row among them, the
// countdown while racing, and once the race has ended the final place with the
// first-place chest (claim) or continue. Opening it while a race is on offer shows
// the intro instead.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nTurboRace/TurboRaceRecord.h"
#include "game/nUI/nToolTip/RewardTipGroup.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::TurboRace {

class PanelTurboRace : public lib::qvm::PopupUI<PanelTurboRace>, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> rows;  // the list the records stand in, in place order
    std::vector<engine::Ref<TurboRaceRecord>> botsRecord;
    engine::Ref<TurboRaceRecord> playerRecord;
    std::vector<engine::Ref<engine::GameObject>> activeObjs;
    engine::Ref<engine::Label> txtTime;
    std::vector<engine::Ref<engine::GameObject>> finishObjs;
    engine::Ref<engine::Label> txtRank;
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::GameObject> btnClaim;
    engine::Ref<engine::GameObject> btnCountinue;
    engine::Ref<nUI::nToolTip::RewardTipGroup> toolTip;
    engine::Ref<engine::Label> textTutorial;
    bool isEventActive = false;

    // Called once by the manager right after it made the panel.
    void InitRanking();
    void SShow() override;
    void HHide() override;
    void UpdateRanking();
    void Refresh();
    void RefreshFinishGroup();
    void OnClickClaim();
    void OnClickContinue();
    void OnShowToolTip(const nGame::nGameEvent::EventShowToolTip& e);
    void ShowTooltip(engine::Transform* parent, const std::vector<nGame::nConfig::RewardDefinition>& rewards);
    void HideToolTip();
    // A tap anywhere in the panel that no button takes hides the tooltip.
    void OnPointerClick(engine::PointerEventData& e) override;

    // "You will have unlimited lives <br>during {0} hour long competition!" with eventTime / 3600,
    // in the player's language.
    static std::string TutorialText(int eventTime);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // One bot row per ranked bot, made from the row template as the league needs them.
    void FillRows();
    void SetGroup(bool active);
    engine::Routine CountDown();
    engine::RoutineHandle countDown;
    bool listening = false;
};

}  // namespace KRV::TurboRace
