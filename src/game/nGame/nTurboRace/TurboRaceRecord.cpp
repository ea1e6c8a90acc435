/*
 * Fills one ranking row: SetData writes the texts, and SetRank picks the medal and, for first
 * place, calls SetupReward. ShowToolTip later raises an event with the rewards that SetupReward
 * stored, so it does nothing before that.
 */
#include "game/nGame/nTurboRace/TurboRaceRecord.h"

#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"

namespace KRV::TurboRace {

void TurboRaceRecord::SetData(int rank, const std::string& name, int newScore) {
    SetRank(rank);
    if (engine::Label* l = txtName.Get()) l->SetText(name);
    if (engine::Label* l = txtScore.Get()) l->SetText(std::to_string(newScore));
    score = newScore;
}

void TurboRaceRecord::SetRank(int rank) {
    if (engine::Label* l = txtRank.Get()) l->SetText(std::to_string(rank));
    // Putting out every medal first lets a row change its place: going from 1 to 2 hides topGOs[0]
    // before topGOs[1] shows. Rank 4 with three medals shows none.
    for (auto& medal : topGOs)
        if (engine::GameObject* go = medal.Get()) go->SetActive(false);
    if (rank >= 1 && rank <= static_cast<int>(topGOs.size()))
        if (engine::GameObject* go = topGOs[rank - 1].Get()) go->SetActive(true);
    if (rank == 1)
        SetupReward();
    else if (engine::GameObject* go = reward.Get())
        go->SetActive(false);
}

void TurboRaceRecord::SetupReward() {
    TurboRaceConfig* config = TurboRaceManager::Config();
    // Without a config the list becomes empty, which hides the chest and makes ShowToolTip return
    // early.
    rewards = config ? config->RankRewards() : std::vector<nGame::nConfig::RewardDefinition>{};
    if (engine::GameObject* go = reward.Get()) go->SetActive(!rewards.empty());
}

void TurboRaceRecord::ShowToolTip() {
    engine::GameObject* go = reward.Get();
    if (!go || rewards.empty()) return;
    nGame::nGameEvent::EventShowToolTip e;
    e.parent = go->GetTransform();
    e.rewards = rewards;
    nGame::nGameEvent::EventDispatcher::Raise(e);
}

}  // namespace KRV::TurboRace
