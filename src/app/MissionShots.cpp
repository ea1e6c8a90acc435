#include "app/MissionShots.h"

#include "app/StagedPlayer.h"

#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionControl/MissionControlPopups.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitPopups.h"

namespace app {

namespace {

using KRV::MissionType;
using KRV::MissionControl::MissionControlManager;

// A returning player past the missions' unlock on `iso`'s date; the day's gift taken, so it does not come first.
std::function<void()> Player(const char* iso) {
    return [iso] { StageReturningPlayer(iso, 40, "Sam", true); };
}

// A Saturday mid-period: the first stage claimed to the last mission (its chest paid), the second with its
// win missions claimed, one to claim and the rest under way; the popup open on the second stage.
void MissionControlUnderWay() {
    MissionControlManager* manager = MissionControlManager::Instance();
    auto* data = MissionControlManager::DataHandler();
    if (!manager || !data || !data->IsActive()) return;
    CloseAllOverHome();
    data->AddMissionProgress({{}, MissionType::WinLevel, 9});
    data->AddMissionProgress({{}, MissionType::UseBooster, 3});
    data->AddMissionProgress({{}, MissionType::WinLevelHard, 1});
    for (int stage : {0, 1})
        for (int mission : data->GetAvailableMissionInStage(stage)) {
            const KRV::MissionControl::MissionControlMission* m = data->GetMissionData(stage, mission);
            if (!m) continue;
            // The first stage is done whatever it shows; on the second only the win missions are claimed.
            if (stage == 0) {
                const int missing = m->require - data->GetMissionProgress(m->type);
                if (missing > 0) data->AddMissionProgress({{}, m->type, missing});
            }
            if (stage == 0 || m->type == MissionType::WinLevel) manager->ClaimMission(stage, mission);
        }
    // The paid chest's card pack opens on its own popup: it is put aside for the shot.
    CloseAllOverHome();
    manager->ShowPopupMissionControl();
    if (auto* popup = KRV::MissionControl::PopupMissionControl::gInstance())
        if (auto* stages = popup->stageController.Get()) stages->SelectStage(1);
}

void MissionControlIntro() {
    CloseAllOverHome();
    if (MissionControlManager* manager = MissionControlManager::Instance())
        if (auto* intro = manager->GetPopupMissionControlIntro()) intro->SShow();
}

// A Monday mid-period of mission pursuit: the first two stages claimed (75 points; the first chest opened, the
// second ready to open), the third under way with one mission to claim, the fourth locked. The popup shows
// `stage`.
void MissionPursuitUnderWay(int stage) {
    using KRV::MissionPursuit::MissionPursuitManager;
    MissionPursuitManager* manager = MissionPursuitManager::Instance();
    auto* data = MissionPursuitManager::DataHandler();
    if (!manager || !data || !data->IsActive()) return;
    CloseAllOverHome();
    data->AddMissionProgress({{}, MissionType::Winstreak, 3});
    data->LoseMissionWinstreak();
    const std::pair<MissionType, int> counters[] = {{MissionType::WinLevel, 8},    {MissionType::CollectScrews, 150},
                                                    {MissionType::UseBooster, 2},  {MissionType::WinFistTime, 4},
                                                    {MissionType::EarnCoin, 180},  {MissionType::Winstreak, 1},
                                                    {MissionType::WinLevelHard, 1}};
    for (const auto& [type, value] : counters)
        data->AddMissionProgress({{}, type, value});
    for (int s : {0, 1})
        for (int mission : data->GetAvailableMissionInStage(s))
            manager->ClaimMission(s, mission);
    data->CollectChest(0);
    manager->ShowPopupMissionPursuit();
    if (auto* popup = KRV::MissionPursuit::PopupMissionPursuit::gInstance())
        if (auto* stages = popup->stageController.Get()) stages->SelectStage(stage);
}

void MissionPursuitIntro() {
    CloseAllOverHome();
    if (auto* manager = KRV::MissionPursuit::MissionPursuitManager::Instance())
        if (auto* intro = manager->GetPopupMissionPursuitIntro()) intro->SShow();
}

}  // namespace

const std::vector<RaceShot>& MissionShots() {
    // Mission control runs Friday to Sunday.
    static const std::vector<RaceShot> shots = {
        {"mission_control", Player("2025-03-08T10:00:00Z"), MissionControlUnderWay, 2.5},
        {"mission_control_intro", Player("2025-03-08T10:00:00Z"), MissionControlIntro},
        // Mission pursuit runs Monday to Wednesday.
        {"mission_pursuit", Player("2025-03-10T10:00:00Z"), [] { MissionPursuitUnderWay(2); }, 2.5},
        {"mission_pursuit_locked", Player("2025-03-10T10:00:00Z"), [] { MissionPursuitUnderWay(3); }, 2.5},
        {"mission_pursuit_intro", Player("2025-03-10T10:00:00Z"), MissionPursuitIntro},
    };
    return shots;
}

const RaceShot* FindMissionShot(const std::string& name) {
    for (const auto& s : MissionShots())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace app
