/*
 * Fills mission rows from the pursuit data, handles their claims and keeps stage locks in step
 * with progress. The tabs' Refresh reads the unlocked stage and passes a lock state to each active
 * page, which hands it to its active rows. A row takes its lock from whether its lock icon is
 * active, and OnClick and HasClaim both rely on that, so changing the icon changes behaviour as
 * well as looks.
 */
#include "game/nGame/nMissionPursuit/UIMissionPursuitMission.h"

#include "game/GameManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::MissionPursuit {

namespace {
// The handler is looked up at each use and can be null, so the callers here test it and fall back
// to an empty or zero result.
MissionPursuitDataHandler* Data() {
    return MissionPursuitManager::DataHandler();
}
}  // namespace

// --- row ------------------------------------------------------------------------------------------------

void UIMissionPursuitMission::SetData(int stageIdx, int missionIdx) {
    UIMission::SetData(stageIdx, missionIdx);
    MissionPursuitDataHandler* data = Data();
    const MissionPursuitMission* m = data ? data->GetMissionData(stageIdx, missionIdx) : nullptr;
    // The row keeps its own copy of the mission, reset to an empty one when the lookup fails, so
    // Refresh does not show the previous mission's numbers.
    myData = m ? *m : MissionPursuitMission{};
    if (const MissionConfig* config = data && m ? data->GetMissionConfig(m->type) : nullptr) {
        description = config->description;
        if (engine::Image* image = icon.Get()) image->sprite = config->icon;
    }
    // What the mission's place among the stage's tracked missions pays (the page shows tracked ones only).
    point = data && m ? data->GetMissionPoint(stageIdx, missionIdx) : 0;
    if (engine::Label* label = txtPoint.Get()) label->SetText(std::to_string(point));
}

void UIMissionPursuitMission::Refresh() {
    MissionPursuitDataHandler* data = Data();
    if (!data) return;
    // The requirement is inserted into the localized description. Progress is looked up by the
    // copied mission, but the collected state by stage and mission index.
    ShowMission(nLocalization::LocalizationController::GetText(description, {std::to_string(myData.require)}),
                data->GetRowProgress(myData), myData.require, data->IsCollectedMission(myStageIdx, myMissionIdx));
}

void UIMissionPursuitMission::SetUnlocked(bool unlocked) {
    if (engine::GameObject* go = pointIcon.Get()) go->SetActive(unlocked);
    if (engine::GameObject* go = lockIcon.Get()) go->SetActive(!unlocked);
}

void UIMissionPursuitMission::OnClick() {
    if (IsLocked()) return;
    MissionPursuitManager* manager = MissionPursuitManager::Instance();
    // A refused claim ends here, so neither the flying points nor the refresh happens without a
    // successful one.
    if (!manager || !manager->ClaimMission(myStageIdx, myMissionIdx)) return;
    // The points fly from the icon, or from the row itself when no icon is assigned.
    engine::GameObject* from = pointIcon.Get();
    manager->PlayAnimCollect(point, (from ? from : GetGameObject())->GetTransform()->Position(), myStageIdx);
    Refresh();
}

void UIMissionPursuitMission::Cheat() {
    // The developer panel exists before its password: the cheat waits for the password.
    MissionPursuitDataHandler* data = Data();
    if (!::GameManager::isCheatActivated || !data) return;
    // Reports progress equal to the full requirement for this mission's type; the reward still has
    // to be claimed through OnClick.
    data->SetMissionProgress({{}, myData.type, myData.require});
    Refresh();
}

// --- stage page -----------------------------------------------------------------------------------------

std::vector<int> UIStageInfo::ShownMissions(int stageIdx) const {
    MissionPursuitDataHandler* data = Data();
    return data ? data->GetAvailableMissionInStage(stageIdx) : std::vector<int>{};
}

void UIStageInfo::SetUnlocked(bool unlocked) {
    for (const auto& ref : missions)
        if (UIMissionPursuitMission* row = ref.Get(); row && row->GetGameObject()->ActiveSelf())
            row->SetUnlocked(unlocked);
}

bool UIStageInfo::HasClaim() const {
    for (const auto& ref : missions)
        if (const UIMissionPursuitMission* row = ref.Get(); row && row->GetGameObject()->ActiveSelf() &&
                                                            !row->IsLocked() && row->claimGroup &&
                                                            row->claimGroup->ActiveSelf())
            return true;
    return false;
}

// --- stage tabs -----------------------------------------------------------------------------------------

int UIStageAndMission::StageCount() const {
    MissionPursuitDataHandler* data = Data();
    return data ? static_cast<int>(data->stages.size()) : 0;
}

void UIStageAndMission::Refresh() {
    MissionPursuitDataHandler* data = Data();
    // Without data the value is 0, which leaves stage 0 open and locks the later ones.
    unlockStage = data ? data->GetUnlockedStage() : 0;
    for (const auto& ref : stageUIs)
        if (UIStageInfo* page = ref.Get(); page && page->GetGameObject()->ActiveSelf()) {
            page->Refresh();
            // With unlockStage 2, the pages of stages 0, 1 and 2 are open and that of stage 3 is
            // locked.
            page->SetUnlocked(unlockStage >= page->myStageIdx);
        }
}

void UIStageAndMission::CheckUnlock(int stageIdx) {
    MissionPursuitDataHandler* data = Data();
    // The last stage has no successor: with four stages, index 3 gives 3 + 1 >= 4 and the tab
    // stays where it is.
    if (!data || !data->IsCompleteStage(stageIdx) || stageIdx + 1 >= StageCount()) return;
    // Refreshing first updates unlockStage before the next tab is selected.
    Refresh();
    SelectStage(stageIdx + 1);
}

}  // namespace KRV::MissionPursuit
