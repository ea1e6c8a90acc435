/*
 * Keeps the rating prompt's schedule and a per-day session count, all of it in the preference
 * store, so both survive a restart. OnLoad counts the session, and CheckShowRateGame both answers
 * and advances the schedule, so ask it once per won level.
 */
#include "game/nGame/nData/AllDataHandler.h"

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "game/nGame/nData/PersistentData.h"

namespace nGame::nData {

using engine::PlayerPrefs;

bool AllDataHandler::IsRateGame() {
    return PlayerPrefs::GetInt("IsRateGame", 0) == 1;
}
void AllDataHandler::SetIsRateGame(bool value) {
    PlayerPrefs::SetInt("IsRateGame", value ? 1 : 0);
}
int AllDataHandler::LevelRateGame() {
    return PlayerPrefs::GetInt("LastLevelRateGame", 6);
}
void AllDataHandler::SetLevelRateGame(int value) {
    PlayerPrefs::SetInt("LastLevelRateGame", value);
}
int AllDataHandler::RateGameLevelIncrease() {
    return PlayerPrefs::GetInt("RateGameLevelIncrease", 10);
}
void AllDataHandler::SetRateGameLevelIncrease(int value) {
    PlayerPrefs::SetInt("RateGameLevelIncrease", value);
}

void AllDataHandler::OnLoad() {
    // The counter follows the player's own calendar day, so it uses the local date.
    const auto localNow = etc::DateTimeText::UtcNow() + std::chrono::seconds(engine::Clock::LocalOffsetSeconds());
    const etc::DateTime today{std::chrono::floor<std::chrono::days>(localNow)};
    // A device date at or before the saved one keeps adding to the same count; only a later date
    // starts again from zero.
    if (today > lastDay.Value()) {
        lastDay.SetValue(today);
        sessionCount.SetValue(0);
    }
    sessionCount.SetValue(sessionCount.Value() + 1);
}

bool AllDataHandler::CheckShowRateGame() {
    if (IsRateGame() || !rateGameEnable) return false;
    if (PersistentData::PlayingLevel().Value() + 1 != LevelRateGame()) return false;
    // The level moves by the current step before the step grows: 6 + 10 gives 16, then the step
    // becomes 15 and the next stop is 31.
    SetLevelRateGame(LevelRateGame() + RateGameLevelIncrease());
    SetRateGameLevelIncrease(RateGameLevelIncrease() + 5);
    return true;
}

}  // namespace nGame::nData
