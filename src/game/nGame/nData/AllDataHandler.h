#pragma once
// The first data handler: the rate-the-game schedule and a per-day session
// counter. With the defaults the prompt is offered after winning levels 6, 16,
// 31, 51, 76, 106 and so on (steps 10, 15, 20, ...), until the player has rated.
#include "game/etc/DateTime.h"
#include "game/etc/DateTimePrefs.h"
#include "game/nGame/nData/DataHandler.h"
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"

namespace nGame::nData {

class AllDataHandler : public DataHandler {
public:
    // False turns the rating prompt off.
    bool rateGameEnable = true;
    // The local date (at 00:00) of the last counted session.
    lib::qvm::PersistentDataObject::PlayerPrefsValue<etc::DateTime> lastDay{
        "RateLastDay", etc::DateTime{std::chrono::sys_days{std::chrono::year{1970} / 1 / 1}}};
    lib::qvm::PersistentDataObject::PlayerPrefsValue<int> sessionCount{"RateSessionCount", 0};

    // Plain integer entries of the preference store.
    static bool IsRateGame();
    static void SetIsRateGame(bool value);
    static int LevelRateGame();
    static void SetLevelRateGame(int value);
    static int RateGameLevelIncrease();
    static void SetRateGameLevelIncrease(int value);

    // Counts a session of the current local day.
    void OnLoad() override;
    // Asked when a level is won (PlayingLevel still holds the won level): true when the
    // prompt is due after this level, moving the schedule on.
    bool CheckShowRateGame();
};

}  // namespace nGame::nData
