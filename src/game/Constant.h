#pragma once
// The game's compiled constants.

class Constant {
public:
    static constexpr int TOTAL_SPECIAL_LEVEL = 6;
    static constexpr int LEVEL_SHOW_WIN_REWARD = 5;
    static constexpr int LIVE_MAX = 5;
    static constexpr int LIVE_MAX_BATTLE_PASS = 8;
    static constexpr int TIME_WAIT_PER_LIVE = 1800;  // seconds to refill one life
    static constexpr int LEVEL_UNLOCK_SWAP = 400;
    static constexpr int COST_REFILL_LIVE = 550;
    static constexpr int MAX_PIGGY_BANK = 1200;
    static constexpr int FREE_COIN_SHOP = 200;
    static constexpr int FREE_COIN_DAILY_REWARD = 50;
    static constexpr int FREE_COIN_SHOP_COUNTDOWN = 3600;  // seconds
    static constexpr int MAX_BATTLE_PASS = 31;
    static constexpr int BATTLE_PASS_DURATION = 14;  // days
    static constexpr int LEVEL_UNLOCK_SCREW_COLLECTION = 14;
    static constexpr int LEVEL_UNLOCK_BATTLE_PASS = 30;

    static constexpr int TOTAL_LEVEL_HARD_CORE = 250;
    static constexpr int TOTAL_LEVEL_NORMAL = 494;
    // Authored levels played in order before the replay lists take over; fewer for
    // hard-core players. The caller passes the remote hard-core switch.
    static constexpr int TOTAL_LEVEL(bool isHardCore) {
        return isHardCore ? TOTAL_LEVEL_HARD_CORE : TOTAL_LEVEL_NORMAL;
    }
};
