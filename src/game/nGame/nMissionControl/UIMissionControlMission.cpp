/*
 * Fills a mission row from the mission control tables, redraws it from the saved counters, and
 * turns a tap into a claim followed by the flying mark. SetData must come first, since Refresh,
 * OnClick and Cheat work from the indices and the mission it stored. The page and tab classes ask
 * the same data handler and report no missions and no stages without one.
 */
#include "game/nGame/nMissionControl/UIMissionControlMission.h"

#include "game/GameManager.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::MissionControl {

namespace {
MissionControlDataHandler* Data() {
    return MissionControlManager::DataHandler();
}
}  // namespace

void UIMissionControlMission::SetData(int stageIdx, int missionIdx) {
    UIMission::SetData(stageIdx, missionIdx);
    MissionControlDataHandler* data = Data();
    const MissionControlMission* mission = data ? data->GetMissionData(stageIdx, missionIdx) : nullptr;
    // An unknown mission leaves myData, the description and the icons as they were.
    if (!mission) return;
    myData = *mission;
    if (const MissionConfig* config = data->GetMissionConfig(myData.type)) {
        description = config->description;
        if (icon) icon->sprite = config->icon;
    }
    if (const MissionControlChest* chest = data->GetChestConfig(myData.pointId); chest && pointIcon)
        pointIcon->sprite = chest->pointIcon;
}

void UIMissionControlMission::Refresh() {
    MissionControlDataHandler* data = Data();
    if (!data) return;
    const std::string text =
        nLocalization::LocalizationController::GetText(description, {std::to_string(myData.require)});
    ShowMission(text, data->GetMissionProgress(myData.type), myData.require,
                data->IsCollectedMission(myStageIdx, myMissionIdx));
}

void UIMissionControlMission::OnClick() {
    MissionControlManager* manager = MissionControlManager::Instance();
    // A refused claim ends here, so no mark flies unless the claim was accepted.
    if (!manager || !manager->ClaimMission(myStageIdx, myMissionIdx)) return;
    const engine::Vector3 from = pointIcon ? pointIcon->GetTransform()->Position() : GetTransform()->Position();
    manager->PlayAnimCollect(myData.pointId, from);
    Refresh();
}

void UIMissionControlMission::Cheat() {
    MissionControlDataHandler* data = Data();
    if (!data || !::GameManager::isCheatActivated) return;
    // Adds just the shortfall: a goal of 10 with progress 7 gets 3, and a goal already met gets
    // nothing.
    const int missing = myData.require - data->GetMissionProgress(myData.type);
    if (missing > 0) data->AddMissionProgress({{}, myData.type, missing});
    Refresh();
}

std::vector<int> UIStageInfo::ShownMissions(int stageIdx) const {
    MissionControlDataHandler* data = Data();
    return data ? data->GetAvailableMissionInStage(stageIdx) : std::vector<int>{};
}

int UIStageAndMission::StageCount() const {
    MissionControlDataHandler* data = Data();
    // A disabled mission control counts as zero stages even when the table has some.
    return data && data->IsEnabled() ? static_cast<int>(data->stages.size()) : 0;
}

}  // namespace KRV::MissionControl
