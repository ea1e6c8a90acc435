#pragma once
// The fixed values of the special-level schedule and reward. The schedule
// itself lives in the saved state: SpecialLevel (the 1-based level number of
// the next slot), SpecialLevelID (which of the six comes next) and
// SpecialLevelInterval (how far a quit pushes the next slot).
namespace nUI::nSpecial {

struct SpecialLevelValues {
    // Coins a won special level pays.
    static constexpr int COIN_REWARD = 30;
    // A win places the next slot this many levels on and resets the quit interval to it;
    // every quit grows the interval by it.
    static constexpr int INTERVAL_STEP = 5;
    // Slots left behind move to the next multiple of this.
    static constexpr int SLOT_ROUNDING = 10;
    // Game seconds between the claim and the return home.
    static constexpr float NEXT_LEVEL_DELAY = 2.25f;
    static constexpr float CLAIM_SHRINK_SECONDS = 0.5f;
    static constexpr const char* COIN_PLACEMENT = "win_special_level";
};

}  // namespace nUI::nSpecial
