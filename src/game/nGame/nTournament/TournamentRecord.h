#pragma once
// One row of the tournament's ranking: rank (a medal for the top three), name,
// score and the reward of that rank's band. A band of several items shows its
// chest; pressing it asks the panel for a tooltip of what is inside.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nConfig/RewardInfoController.h"

namespace KRV::Tournament {

// A reward widget that draws itself: the icon and amount of one item, or a picture and no amount.
class RewardInfoView : public nGame::nConfig::RewardInfoController {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> amount;

    // An icon with its amount beneath, under `parent`.
    static RewardInfoView* Create(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                  float iconSize, float fontSize = 36);
    void Show(const nGame::nConfig::RewardDefinition& reward);
    // The model and the drawn icon and amount together (the reward tooltips set rows through it).
    void SetReward(const nGame::nConfig::RewardDefinition& reward, bool isIgnoreAlignment = false) override;
    void ShowPicture(const std::string& sprite);
};

class TournamentRecord : public engine::Component {
public:
    static constexpr const char* BOT_TEMPLATE = "Tournament/RecordBot";
    static constexpr const char* PLAYER_TEMPLATE = "Tournament/RecordPlayer";

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Label> txtRank;
    std::vector<engine::Ref<engine::GameObject>> topGOs;  // medals, index 0 for rank 1
    engine::Ref<engine::Label> txtName;
    engine::Ref<RewardInfoView> reward;
    engine::Ref<engine::Label> txtScore;
    std::vector<nGame::nConfig::RewardDefinition> rewards;
    int score = 0;
    int rank = 0;

    void SetData(int rank, const std::string& name, int score);
    void SetRank(int rank);
    void SetupReward(int rank);
    void ShowToolTip();
};

}  // namespace KRV::Tournament
