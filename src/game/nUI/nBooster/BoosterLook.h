#pragma once
// How the booster popups show a booster: its big picture when the game has
// that art, else the bar button's icon; and texts that shrink to fit their box
// (labels don't wrap).
#include <string>

#include "engine/ui/Label.h"
#include "game/nGame/nConfig/GameAllConfig.h"

namespace nUI::nBooster {

struct BoosterLook {
    static std::string Picture(const nGame::nConfig::BoosterConfig& config);
    // Sets the text at `fontSize`, fitted to the label's rect (wrapped or shrunk).
    static void FitText(engine::Label* label, const std::string& text, float fontSize);
};

}  // namespace nUI::nBooster
