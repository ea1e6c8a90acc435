/*
 * Switches a mission row between its open, claimable and claimed groups from the progress, goal
 * and claimed flag that a derived row passes in.
 */
#include "game/nGame/nMissionControl/UIMission.h"

#include "game/GameManager.h"

namespace KRV {

void UIMission::SetData(int stageIdx, int missionIdx) {
    myStageIdx = stageIdx;
    myMissionIdx = missionIdx;
}

void UIMission::OnEnable() {
    if (cheat) cheat->SetActive(::GameManager::isCheatActivated);
}

void UIMission::ShowMission(const std::string& description, int progress, int require, bool claimed) {
    for (auto& label : txtsDescription)
        if (label) label->SetText(description);
    const bool reached = progress >= require;
    if (doingGroup) doingGroup->SetActive(!reached);
    if (claimGroup) claimGroup->SetActive(reached && !claimed);
    if (completeGroup) completeGroup->SetActive(reached && claimed);
    if (reached) return;  // the bar and its text keep their last look
    if (txtProgress) txtProgress->SetText(std::to_string(progress) + "/" + std::to_string(require));
    // 3 of 12 fills 0.25. Past the return above, a `require` of 0 or less means progress is
    // negative, and the guard keeps the division from running on zero.
    if (slider) slider->SetFillAmount(require > 0 ? static_cast<float>(progress) / static_cast<float>(require) : 0.0f);
}

}  // namespace KRV
