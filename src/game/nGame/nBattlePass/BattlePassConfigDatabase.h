#pragma once
// The battle pass's season, milestones and saved state: a data handler driven by UserDataManager. A season of
// `duration` days runs once the player reaches `levelUnlock` while the remote "battle_pass" is 1; each won level
// earns one point, points fill milestones in turn, and each milestone reached opens its free rewards and, with the
// gold pass, its gold ones, claimed by hand. The tables come from data/BattlePass.json, checked at load: a bad
// table turns the pass off with one logged line.
//
// Milestones are list positions from 0. The saved unlock u says how many are reached (0 .. u - 1); a season starts
// at u = 1, so milestone 0 is reached from the start. The claim flags are plain entries "BattlePassGet{i}True"
// (gold) and "BattlePassGet{i}False" (free), 1 once claimed.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/nGame/nBattlePass/BattlePassConfig.h"
#include "game/nGame/nData/DataHandler.h"

namespace KRV::BattlePass {

class BattlePassConfigDatabase : public nGame::nData::DataHandler, public BattlePassTable {
public:
    static constexpr const char* ASSET_KEY = "data/BattlePass.json";
    static constexpr const char* PLACEMENT = "battle_pass";
    static constexpr int LIVE_MAX_GOLD = 8;

    // Loads the tables, starts a season when one is due and registers the notification times.
    void OnLoad() override;
    // Puts a table in force (nullopt turns the battle pass off).
    void SetTable(std::optional<BattlePassTable> table);
    bool IsEnabled() const { return enabled; }

    // The list in use: the collection's while the card collection runs.
    const std::vector<BattlePassConfig>& BattlePassConfigs() const;
    bool IsUnlock() const;
    bool IsPreview() const;
    int MaxMilestone() const;

    // Seconds to the saved season end, read afresh each time; -1 when it has passed, is unreadable or lies more
    // than `duration` days ahead (not a season of ours).
    float TimeLeft() const;
    // Unlocked and the season has time left.
    bool IsRunning() const { return IsUnlock() && TimeLeft() > 0; }
    // Starts a season when unlocked and none runs.
    void TryReset();
    void ResetBattlePass();

    // Saved state, out-of-range values read as their defaults.
    static int CurUnlock();
    static int CurProgress();
    static int PendingPoints();
    // The state the panel last showed; a milestone outside 1 .. MaxMilestone reads as (1, 0).
    std::pair<int, int> LastOpenProgress() const;

    // A win's point, pending until it flies into the home icon.
    void AddTemporaryPoint(int point);
    // Points into the track; surplus carries over, past the last milestone it stays in the progress.
    void AddPoint(int point);
    // The require of milestone idx, -1 beyond the list.
    int GetRequireValue(int idx) const;

    static std::string ClaimKey(int idx, bool isGoldPass);
    bool CheckCanCollect(int idx, bool isGoldPass) const;
    int CountCollectableRewards() const;
    // Claims one cell: the flag and the grant land in one write batch, re-checked first. The rewards granted,
    // empty when the cell could not be claimed.
    std::vector<RewardDefinition> Claim(int idx, bool isGoldPass);

    // Whether a win should send the player home: a season not yet started, a fresh one, or a milestone within
    // reach of the pending points.
    bool IsBattlePassNewReward() const;
    // The gold pass: life cap 8 and the gold track; the ultimate one also two milestones (at most to the end).
    void BuyGoldPass(bool isPreminum);

    std::optional<etc::DateTime> CheckNotiEnd() const;
    std::optional<etc::DateTime> CheckNotiReward() const;

private:
    bool enabled = false;
};

}  // namespace KRV::BattlePass
