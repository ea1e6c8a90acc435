#pragma once
// One row of the turbo race's ranking: place (with a medal for the top places),
// name and score; the first place also shows the first-place reward, whose press
// asks for its tooltip.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardDefinition.h"

namespace KRV::TurboRace {

class TurboRaceRecord : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "TurboRace/TurboRaceRecord";

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Label> txtRank;
    std::vector<engine::Ref<engine::GameObject>> topGOs;  // medals, index 0 for rank 1
    engine::Ref<engine::Label> txtName;
    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::Label> txtScore;
    std::vector<nGame::nConfig::RewardDefinition> rewards;
    int score = 0;

    void SetData(int rank, const std::string& name, int score);
    void SetRank(int rank);
    void SetupReward();
    void ShowToolTip();
};

}  // namespace KRV::TurboRace
