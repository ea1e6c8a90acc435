/*
 * Runs the weekly milestone chain on top of the loaded table and the player's saved counters.
 * CollectWin adds the screws of a win to a pending counter, and CountInStep later moves them into
 * the progress of the current milestone, one milestone per call, paying its reward when it is
 * reached. ResetScrewCollection clears the counters and opens a new week. Changes that belong
 * together are written in one batch, and events are raised only after that batch has closed.
 */
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"

#include <chrono>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/Constant.h"
#include "game/GameLog.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::ScrewCollection {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

// Replaces only the table part of this object. Without a table both chains become empty and
// enabled turns false, which makes IsUnlock and IsCollecting false too.
void ScrewCollectionConfigDatabase::SetTable(std::optional<ScrewCollectionTable> table) {
    enabled = table.has_value();
    static_cast<ScrewCollectionTable&>(*this) = table ? std::move(*table) : ScrewCollectionTable{};
}

void ScrewCollectionConfigDatabase::OnLoad() {
    DataHandler::OnLoad();
    // Stays the logged reason when the asset has no text, since FromJsonText is not run then.
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<ScrewCollectionTable> table = text ? ScrewCollectionTable::FromJsonText(*text, &error) : std::nullopt;
    if (!table)
        GameLog::LogError(std::string("ScrewCollection: ") + ASSET_KEY + " " + error + "; the screw collection is off");
    SetTable(std::move(table));
}

// Any non-zero remote value unlocks, while IsCollecting needs exactly 1: with 2 the collection is
// unlocked but CollectWin adds nothing.
bool ScrewCollectionConfigDatabase::IsUnlock() const {
    return enabled && RemoteConfigControl::screw_collector_active != 0;
}

bool ScrewCollectionConfigDatabase::IsCollecting() const {
    return enabled && RemoteConfigControl::screw_collector_active == 1;
}

// Chosen anew on each call, so the saved milestone index and progress carry over to the other
// chain when the card collection starts or ends.
const std::vector<ScrewCollectionConfig>& ScrewCollectionConfigDatabase::ScrewCollectionConfigs() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? screwCollectionConfigsCollection
                                                              : screwCollectionConfigs;
}

// Seconds to the saved end, or 0 when it is absent, unreadable, past or more than 604,800 seconds
// (7 x 86,400) ahead.
float ScrewCollectionConfigDatabase::TimeLeft() const {
    auto end = etc::DateTimeText::Parse(PersistentData::ScrewCollectionEnd().Value().value_or(""));
    if (!end) return 0;
    const double left = etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), *end);
    // A week never lies further ahead than 7 days; a later end was not written by us.
    if (left <= 0 || left > std::chrono::duration<double>(std::chrono::days{7}).count()) return 0;
    return static_cast<float>(left);
}

bool ScrewCollectionConfigDatabase::IsCompleted() const {
    return PersistentData::CurScrewCollectionUnlock().Value() >= MilestoneCount();
}

// Does not check whether the old week is over; that is up to the caller. Screws still pending from
// the old week are dropped.
void ScrewCollectionConfigDatabase::ResetScrewCollection() {
    {
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::CurScrewCollectionUnlock().SetValue(0);
        PersistentData::CurScrewCollectionProgress().SetValue(0);
        PersistentData::ScrewCollected().SetValue(0);
        PersistentData::ScrewCollectedTotal().SetValue(0);
        PersistentData::IsScrewCollectionActive().SetValue(true);
        PersistentData::ScrewCollectionEnd().SetValue(
            PersistentData::TimeText(PersistentData::GetNextMonday(etc::DateTimeText::UtcNow())));
        batch.Commit();
    }
    // Raised after the batch has closed, so listeners read the new week's values.
    Raise(nGame::nGameEvent::EventResetScrewCollection{});
}

ScrewCollectionConfigDatabase::WinResult ScrewCollectionConfigDatabase::CollectWin(int levelIndex, int screws) {
    WinResult result;
    if (!IsCollecting()) return result;
    const int opening = Constant::LEVEL_UNLOCK_SCREW_COLLECTION - 1;
    const std::string nextMonday = PersistentData::TimeText(PersistentData::GetNextMonday(etc::DateTimeText::UtcNow()));
    engine::PlayerPrefs::WriteBatch batch;
    if (levelIndex == opening) {
        // The 14th level opens the week and offers the intro; its own screws do not count.
        result.backHome = result.queueIntro = true;
        PersistentData::ScrewCollectionEnd().SetValue(nextMonday);
    } else if (levelIndex > opening && !PersistentData::IsScrewCollectionActive().Value()) {
        // The first win past the opening level sets the flag, also for a player who was already
        // beyond that level. The check below then counts this same win's screws.
        PersistentData::IsScrewCollectionActive().SetValue(true);
        PersistentData::ScrewCollectionEnd().SetValue(nextMonday);
    }
    if (PersistentData::IsScrewCollectionActive().Value()) {
        result.backHome = true;
        // Added to what is still pending, so screws of a win whose home visit never came are not lost.
        PersistentData::ScrewCollected().SetValue(PersistentData::ScrewCollected().Value() + screws);
        PersistentData::ScrewCollectedTotal().SetValue(PersistentData::ScrewCollectedTotal().Value() + screws);
    }
    batch.Commit();
    return result;
}

// With a require of 10, progress 7 and 8 pending, the total is 15: the milestone is reached, 5
// stay pending and progress returns to 0 for the next call. With 2 pending, progress becomes 9 and
// nothing stays pending.
ScrewCollectionConfigDatabase::Step ScrewCollectionConfigDatabase::CountInStep() {
    Step step;
    step.milestone = PersistentData::CurScrewCollectionUnlock().Value();
    step.from = PersistentData::CurScrewCollectionProgress().Value();
    const int pending = PersistentData::ScrewCollected().Value();
    if (step.milestone >= MilestoneCount()) {
        step.completed = true;
        step.to = step.from;
        // Past the last milestone, pending screws have nowhere to go and are discarded.
        if (pending > 0) PersistentData::ScrewCollected().SetValue(0);
        return step;
    }
    const ScrewCollectionConfig& config = ScrewCollectionConfigs()[step.milestone];
    step.require = config.require;
    const int total = step.from + pending;
    step.reached = total >= step.require;
    step.to = step.reached ? step.require : total;
    // Filled in whether or not the milestone is reached; only reached tells that the reward was
    // granted.
    step.reward = config.ToReward();
    {
        engine::PlayerPrefs::WriteBatch batch;
        if (step.reached) {
            PersistentData::ScrewCollected().SetValue(total - step.require);
            PersistentData::CurScrewCollectionUnlock().SetValue(step.milestone + 1);
            PersistentData::CurScrewCollectionProgress().SetValue(0);
            // Granted in the same batch that advances the milestone, so the reward and the step
            // past it are committed together.
            PersistentData::CollectRewards(std::vector<nGame::nConfig::RewardDefinition>{step.reward}, PLACEMENT, 0);
        } else {
            PersistentData::ScrewCollected().SetValue(0);
            PersistentData::CurScrewCollectionProgress().SetValue(total);
        }
        if (!batch.Commit()) {
            // Nothing landed: the screws are still pending for the next visit.
            step.reached = false;
            step.to = step.from;
            return step;
        }
    }
    // Runs only for a committed claim. The index counts from 0 and tracking from 1, so milestone 0
    // is reported as "1".
    if (step.reached) {
        Raise(nGame::nGameEvent::EventMissionProgress{{}, KRV::MissionType::ScrewCollectionLevel, 1});
        Analytics::AppEventTracker::ClaimEventReward(Analytics::Feature_EVENTS_TRACK::EVENT_NAME::screw_collector,
                                                     std::to_string(step.milestone + 1),
                                                     PersistentData::ScrewCollectedTotal().Value());
    }
    return step;
}

}  // namespace KRV::ScrewCollection
