#pragma once
// The win streak: a weekly live event counting levels won in a row. Each milestone of the ladder (a streak
// length) unlocks a chest the player claims by hand; the best streak of the period decides what can be claimed.
// A period runs over `eventDay` (UTC) and ends at 23:59:59 of its last day; `extraDay` after it is for claiming
// only. Chests left unclaimed at a reset are saved and handed out at the next home visit.
// The tables come from data/WinStreak.json, checked at load: a bad table turns the event off with one logged line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/DataHandler.h"

namespace KRV::Winstreak {

using nGame::nConfig::RewardDefinition;

// One milestone of the ladder: `id` is its bit in WinStreakChestOpened and its 1-based place in the ladder.
struct WinStreakMilestone {
    int id = 0;
    int level = 0;  // the streak that reaches it
    nGame::nConfig::TypeChest chestType = nGame::nConfig::TypeChest::WOOD;
    std::vector<nGame::nConfig::TypeReward> rewardEnumKeys;
    std::vector<int> rewardCount;

    // The chest's rewards, the keys and counts read pairwise.
    std::vector<RewardDefinition> Rewards() const;
    uint32_t Bit() const { return 1u << (static_cast<uint32_t>(id) & 31u); }
};

// The authored tables.
struct WinStreakTable {
    int LevelPreview = 11;
    int LevelUnlock = 21;
    std::vector<int> eventDay{1, 2, 3, 4, 5};  // Sunday 0 .. Saturday 6; the last one ends the period
    int extraDay = 6;
    int HighestWinStreak = 10;
    std::vector<WinStreakMilestone> Configs;
    std::vector<WinStreakMilestone> ConfigsCollection;

    // The checked table of a JSON text; nullopt with the reason in `error`.
    static std::optional<WinStreakTable> FromJsonText(std::string_view text, std::string* error);
};

class WinStreakConfig : public nGame::nData::DataHandler, public WinStreakTable {
public:
    using Data = WinStreakMilestone;
    static constexpr const char* ASSET_KEY = "data/WinStreak.json";
    // The saved leftovers of the last period, a JSON list of rewards.
    static constexpr const char* LEFTOVERS_KEY = "WinStreakRewardsLastEvent";
    // A saved end further ahead than this is not ours: it reads as empty.
    static constexpr int LONGEST_SPAN_DAYS = 8;

    // Loads the tables, runs the period check and registers the notification providers.
    void OnLoad() override;
    void OnUpdate(float deltaTime) override;
    void OnResume() override;
    // Puts a table in force (nullopt turns the event off); level_Data follows.
    void SetTable(std::optional<WinStreakTable> table);
    bool IsEnabled() const { return enabled; }

    // The ladder in force: the collection variant while the card collection runs.
    const std::vector<Data>& configs() const;
    const std::vector<Data>& GetAllConfigs() const { return configs(); }

    bool IsActive() const;
    bool IsPreview() const;
    bool IsAbleViewPopup() const;
    // Seconds left of the period's event days; negative on the claim-only day.
    float TimeLeftActive();
    // Seconds left for claiming: the event days, then the claim-only day.
    float TimeLeftClaimable();

    std::vector<Data> GetClaimableRewards() const;
    // The level of the first milestone above `value`; 0 when there is none.
    int GetNearestMilestone(int value) const;
    const Data* GetConfig(int level) const;
    bool ReachTarget() const;
    bool IsClaimed(const Data& milestone) const;
    // Every milestone claimed with the best at HighestWinStreak, on an event day: the period may end now.
    bool OpenAllChest() const;

    void AddPoint(int point);
    void LoseGame();

    // Books a claimed milestone (inside the grant's write batch); false when it was claimed already.
    bool MarkClaimed(const Data& milestone);

    void StartInit();
    // The period check: keeps the saved period while it lasts, else starts a new one.
    void Init();
    // Ends the period: the unclaimed chests join the leftovers, counters clear, a new end is set from today.
    void ResetData();
    void SaveRewardEndEvent();
    // The leftovers of earlier periods, merged by type; none when there are none.
    std::optional<std::vector<RewardDefinition>> GetLastEventRewards() const;
    void CollectedLastEventRewards();

    // The saved end of the period, when it reads and lies at most LONGEST_SPAN_DAYS ahead.
    std::optional<etc::DateTime> SavedEndDate() const;
    etc::DateTime EndDate() const { return endDate; }
    float CacheTime() const { return cacheTime; }

    std::optional<etc::DateTime> CheckNotiEnd() const;
    std::optional<etc::DateTime> CheckNotiReward() const;

    // The event line of the autoplay: "active=.. streak=.. best=.. claimed=.. ..."
    std::string ReportLine();

private:
    bool SwitchOn() const;
    bool IsEventDay() const;
    void RecomputeCache();

    bool enabled = false;
    std::map<int, Data> level_Data;
    etc::DateTime endDate{};
    float cacheTime = -1;
    float timeCount = 0;
};

}  // namespace KRV::Winstreak
