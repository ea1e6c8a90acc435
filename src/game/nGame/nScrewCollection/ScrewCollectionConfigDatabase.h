#pragma once
// The weekly screw collection: a data handler driven by UserDataManager. Once the player has passed the 14th level
// and the remote "screw_collector_active" is 1, every screw of every won level is collected; the home screen counts
// them into a chain of 25 milestones, each with a reward granted the moment it is reached. A week ends at the next
// Monday 00:00 UTC; the first home visit after the end starts a new one from zero. The chains come from
// data/ScrewCollection.json, checked at load: a bad table turns the collection off with one logged line.
//
// Screws stay in the saved `ScrewCollected` until a count-in step takes them: the step's progress, milestone,
// leftover and reward land in one write batch, so a kill at any point neither loses nor doubles a reward.
#include <optional>

#include "game/etc/DateTime.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfig.h"

namespace KRV::ScrewCollection {

class ScrewCollectionConfigDatabase : public nGame::nData::DataHandler, public ScrewCollectionTable {
public:
    static constexpr const char* ASSET_KEY = "data/ScrewCollection.json";
    static constexpr const char* PLACEMENT = "screw_collection";

    void OnLoad() override;
    void SetTable(std::optional<ScrewCollectionTable> table);
    bool IsEnabled() const { return enabled; }

    // Home visits are handled while the switch is not 0.
    bool IsUnlock() const;
    // Wins collect and weeks renew only while the switch is exactly 1.
    bool IsCollecting() const;
    // The chain in force: the collection's while the card collection runs.
    const std::vector<ScrewCollectionConfig>& ScrewCollectionConfigs() const;
    int MilestoneCount() const { return static_cast<int>(ScrewCollectionConfigs().size()); }
    // Seconds to the saved week end; 0 when passed, unreadable, or more than 7 days ahead (not a week of ours).
    float TimeLeft() const;
    bool IsScrewCollectionInProgress() const { return TimeLeft() > 0; }
    // Every milestone of the week is reached.
    bool IsCompleted() const;
    void ResetScrewCollection();

    // What a win asks of the game: a return home, the intro at the next home visit.
    struct WinResult {
        bool backHome = false;
        bool queueIntro = false;
    };
    // A won level of 0-based index `levelIndex` with `screws` screws.
    WinResult CollectWin(int levelIndex, int screws);

    // One count-in step, committed as it is returned.
    struct Step {
        int milestone = 0;  // the milestone counted towards
        int from = 0;       // its progress before
        int to = 0;         // its progress after (the require when reached)
        int require = 0;
        bool reached = false;    // the milestone was reached; its reward granted
        bool completed = false;  // every milestone was already reached: the pending screws were dropped
        nGame::nConfig::RewardDefinition reward;
    };
    // Takes the pending screws into the chain, at most one milestone per step.
    Step CountInStep();

private:
    bool enabled = false;
};

}  // namespace KRV::ScrewCollection
