#pragma once
// The ice quest: a one-day elimination run of 100 players (the player and 99 simulated ones). Each level won is
// one of nine steps; the first loss eliminates the player; after every step the players still in are thinned at
// random towards the number of winners drawn at the start, who share the prize. A closed run is followed by a
// cool-down. Open on authored UTC weekdays from the unlock level; the run's state lives in the saved values.
// The table comes from data/IceQuest.json, checked at load: a bad table turns the quest off with one logged line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nIceQuest/IceQuestRemoteConfig.h"

namespace KRV::IceQuest {

struct IceQuestTable {
    std::vector<int> openDays{1, 2, 3, 4, 5};  // Sunday 0 .. Saturday 6; the last one drives the end notice
    std::vector<std::string> botAvatars;       // sprite keys of the simulated players' pictures
    int minPlayerWin = 8;
    int maxPlayerWin = 12;
    int totalCoin = 4000;

    // The checked table of a JSON text; nullopt with the reason in `error`.
    static std::optional<IceQuestTable> FromJsonText(std::string_view text, std::string* error);
};

class IceQuestConfig : public nGame::nData::DataHandler, public IceQuestTable {
public:
    static constexpr const char* ASSET_KEY = "data/IceQuest.json";
    static constexpr const char* RULE_STREAM = "ice_quest";
    static constexpr int STEP = 9;
    static constexpr int PLAYERS = 100;
    static constexpr int MIN_EVENT_TIME = 60;  // a shorter remote run time is not ours: the default holds

    void OnLoad() override;
    void SetTable(std::optional<IceQuestTable> table);
    bool IsEnabled() const { return enabled; }

    // The remote tuning in force, with an unusable run time replaced by its default.
    IceQuestRemoteConfig RemoteConfig() const;
    bool IsUnlock() const;
    bool IsAvailable() const;
    // Seconds left of the run, 0 when over; seconds left of the cool-down, 0 when over.
    float TimeLeft() const;
    float GetTimeInterval() const;
    bool IsEventResetable() const;
    void TryResetEvent();
    // A won level: one step while the run goes on. True when it counted.
    bool Addpoint();
    // A lost level: eliminated while the run goes on. True when it counted.
    bool LoseGame();
    void SetNewRandomPlayerCurrent();
    // Closes the run (the prize claimed or the elimination seen): the cool-down starts now.
    void OnCollectRewardComplete();
    // The prize of each winner: totalCoin shared by the winners; 0 with none.
    int PrizePerWinner() const;
    // Pays the prize and closes the run in one write batch; 0 when there is nothing to pay. `credit` pays the
    // coins itself (the coin flight credits them as it starts); without it they are added here.
    int CollectPrize(const std::function<void(int)>& credit = {});
    // Seconds from now to 00:00 UTC of the first day, from today, that is not open (at most a week).
    float GetEventTotalTime() const;
    std::string GetRandomAvatar() const;

    // The saved run, repaired where it cannot be ours (logged once each).
    int Progress() const;
    int PlayerWin() const;
    bool IsRunning() const;  // time left, not lost, not collected, progress < 9

    std::optional<etc::DateTime> CheckNotiEnd() const;
    std::optional<etc::DateTime> CheckNotiReward() const;
    std::string ReportLine() const;

    engine::RandomStream& Random() const;

private:
    etc::DateTime Saved(bool start) const;
    bool IsOpenDay() const;
    bool enabled = false;
};

}  // namespace KRV::IceQuest
