#pragma once
// The booster offer beside the booster bar: every 30 s it slides in for 5 s
// with one unlocked in-game booster the player can take for a rewarded video.
// Taken once per level; a retry of that level does not offer it again.
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "lib/qvm/UIButton.h"

namespace nUI {

class UIButtonBoosterOffer : public lib::qvm::UIButton {
public:
    static constexpr float HIDDEN_X = 250;
    static constexpr float SHOWN_X = -110;
    static constexpr float SHOWN_Y = -277;  // below its anchor

    engine::Ref<engine::Image> imgIconBooster;
    bool isGetOffer = false;
    nGame::nConfig::TypeBooster typeBooster = nGame::nConfig::TypeBooster::Drill;
    std::vector<nGame::nConfig::TypeBooster> typeBoosters;

    // Starts offering on this level, unless it was taken here, the level is too
    // early or today's offers are used up.
    void SetBoosterOffer();
    void GetTypeBoosters();
    void OnClickAds();
    void OnClick() override;
    bool IsRunning() const { return running; }

    static UIButtonBoosterOffer* Create(engine::GameObject* parent);

protected:
    void Start() override;

private:
    static engine::Routine IEOffer(engine::Ref<UIButtonBoosterOffer> self);
    void OnReward();
    bool running = false;
};

}  // namespace nUI
