/*
 * Holds the rules of a battle pass season on top of saved entries: when it starts and ends, how
 * points become milestones, and what can be claimed. OnLoad puts the table in force first, because
 * the unlock test and the season length come from it. A won level's point waits in a pending entry
 * until AddPoint moves it into the track, and Claim then pays out a reached cell once. Entries
 * that depend on each other are written in one batch, so a kill cannot leave them half changed.
 */
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"

#include <algorithm>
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
#include "game/nNotification/NotificationController.h"

namespace KRV::BattlePass {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

void BattlePassConfigDatabase::SetTable(std::optional<BattlePassTable> table) {
    enabled = table.has_value();
    // The cast assigns the table base alone. Without a table the defaults come back with empty
    // lists, so MaxMilestone is 0 and no cell can be claimed.
    static_cast<BattlePassTable&>(*this) = table ? std::move(*table) : BattlePassTable{};
}

void BattlePassConfigDatabase::OnLoad() {
    DataHandler::OnLoad();
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<BattlePassTable> table = text ? BattlePassTable::FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string("BattlePass: ") + ASSET_KEY + " " + error + "; the battle pass is off");
    SetTable(std::move(table));
    // This has to follow SetTable: IsUnlock reads `enabled` and `levelUnlock`, and a new season
    // takes its length from `duration`.
    TryReset();
    if (auto* noti = nNotification::NotificationController::Instance()) {
        noti->PushEndEvent(nNotification::CheckEvents::ScrewPass, [this] { return CheckNotiEnd(); });
        noti->PushRewardEvent(nNotification::CheckEvents::ScrewPass, [this] { return CheckNotiReward(); });
    }
}

const std::vector<BattlePassConfig>& BattlePassConfigDatabase::BattlePassConfigs() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? battlePassConfigsCollection : battlePassConfigs;
}

bool BattlePassConfigDatabase::IsUnlock() const {
    return enabled && RemoteConfigControl::battle_pass == 1 && PersistentData::PlayingLevel().Value() >= levelUnlock;
}

bool BattlePassConfigDatabase::IsPreview() const {
    return enabled && RemoteConfigControl::battle_pass == 1 && PersistentData::PlayingLevel().Value() >= levelPreview;
}

int BattlePassConfigDatabase::MaxMilestone() const {
    return static_cast<int>(BattlePassConfigs().size());
}

float BattlePassConfigDatabase::TimeLeft() const {
    const nGame::nData::Text text = PersistentData::BattlePassEnd().Value();
    if (!text) return -1;
    auto end = etc::DateTimeText::Parse(*text);
    if (!end) return -1;
    // With a duration of 14 days the limit is 1,209,600 seconds: a season just started passes,
    // while a saved end 15 days ahead gives -1.
    const double left = etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), *end);
    // An end further ahead than a whole season was not written by us: the season counts as over.
    if (left <= 0 || left > std::chrono::duration<double>(std::chrono::days{duration}).count()) return -1;
    return static_cast<float>(left);
}

void BattlePassConfigDatabase::TryReset() {
    // TimeLeft gives -1 for an end that was not saved, cannot be read or has passed, so this one
    // test covers the first season as well as the following ones.
    if (IsUnlock() && TimeLeft() <= 0) ResetBattlePass();
}

void BattlePassConfigDatabase::ResetBattlePass() {
    {
        // The new season lands whole: a kill midway leaves the old one in place.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::CurBattlePassUnlock().SetValue(1);
        PersistentData::CurBattlePassProgress().SetValue(0);
        PersistentData::FlyBattlePassItem().SetValue(0);
        PersistentData::BattlePassEnd().SetValue(
            PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::days{duration}));
        // The gold pass lasts one season: it ends here together with the raised life cap that
        // BuyGoldPass set.
        PersistentData::IsPurchaseBattlePass().SetValue(false);
        PersistentData::LiveMax().SetValue(Constant::LIVE_MAX);
        PersistentData::BattlePassLastOpenProgress().SetValue({1, 0});
        // Clears the flags up to MAX_MILESTONES and not just the current list's length, so a
        // longer table later does not meet claims left from an old season.
        for (int i = 0; i < MAX_MILESTONES; ++i) {
            engine::PlayerPrefs::SetInt(ClaimKey(i, true), 0);
            engine::PlayerPrefs::SetInt(ClaimKey(i, false), 0);
        }
        batch.Commit();
    }
    // Raised after the batch has closed, so listeners read the new season's values.
    Raise(nGame::nGameEvent::EventResetBattlePass{});
}

int BattlePassConfigDatabase::CurUnlock() {
    return PersistentData::CurBattlePassUnlock().Value();
}

int BattlePassConfigDatabase::CurProgress() {
    return PersistentData::CurBattlePassProgress().Value();
}

int BattlePassConfigDatabase::PendingPoints() {
    return PersistentData::FlyBattlePassItem().Value();
}

std::pair<int, int> BattlePassConfigDatabase::LastOpenProgress() const {
    auto last = PersistentData::BattlePassLastOpenProgress().Value();
    if (last.first < 1 || last.first > MaxMilestone() || last.second < 0) {
        GameLog::LogWarning("BattlePass: saved last opening (" + std::to_string(last.first) + ", " +
                            std::to_string(last.second) + ") is not ours; reading (1, 0)");
        return {1, 0};
    }
    return last;
}

void BattlePassConfigDatabase::AddTemporaryPoint(int point) {
    PersistentData::FlyBattlePassItem().SetValue(PendingPoints() + point);
}

void BattlePassConfigDatabase::AddPoint(int point) {
    int unlock = CurUnlock();
    int progress = CurProgress() + point;
    const int max = MaxMilestone();
    // The require at position `unlock` is the price of the next milestone. From unlock 1 and
    // progress 2, adding 3 points with requires of 3 and then 4 gives 5, pays 3, and stops at
    // unlock 2 with progress 2. The length test comes first because GetRequireValue returns -1
    // past the end, which any progress would meet.
    while (unlock < max && progress >= GetRequireValue(unlock)) {
        progress -= GetRequireValue(unlock);
        ++unlock;
    }
    engine::PlayerPrefs::WriteBatch batch;
    // Progress counts from the last milestone reached, so it is only meaningful beside the
    // matching unlock; hence one batch for both.
    PersistentData::CurBattlePassProgress().SetValue(progress);
    PersistentData::CurBattlePassUnlock().SetValue(unlock);
    batch.Commit();
}

int BattlePassConfigDatabase::GetRequireValue(int idx) const {
    const auto& list = BattlePassConfigs();
    if (idx < 0 || idx >= static_cast<int>(list.size())) return -1;
    return list[idx].require;
}

std::string BattlePassConfigDatabase::ClaimKey(int idx, bool isGoldPass) {
    return "BattlePassGet" + std::to_string(idx) + (isGoldPass ? "True" : "False");
}

bool BattlePassConfigDatabase::CheckCanCollect(int idx, bool isGoldPass) const {
    const auto& list = BattlePassConfigs();
    if (idx < 0 || idx >= static_cast<int>(list.size())) return false;
    if (isGoldPass && !PersistentData::IsPurchaseBattlePass().Value()) return false;
    // A cell with nothing in it has nothing to claim.
    if ((isGoldPass ? list[idx].goldRewards : list[idx].freeRewards).empty()) return false;
    // Unlock 3 opens positions 0, 1 and 2. A missing flag reads as 0, which means not yet claimed.
    return idx < CurUnlock() && engine::PlayerPrefs::GetInt(ClaimKey(idx, isGoldPass), 0) != 1;
}

int BattlePassConfigDatabase::CountCollectableRewards() const {
    // The saved unlock can exceed the list if a shorter table is loaded in mid-season, so it is
    // cut to the list's length.
    const int n = std::clamp(CurUnlock(), 0, MaxMilestone());
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += (CheckCanCollect(i, false) ? 1 : 0) + (CheckCanCollect(i, true) ? 1 : 0);
    return count;
}

std::vector<RewardDefinition> BattlePassConfigDatabase::Claim(int idx, bool isGoldPass) {
    if (!CheckCanCollect(idx, isGoldPass)) return {};
    const BattlePassConfig& config = BattlePassConfigs()[idx];
    // Copied out because the list belongs to the table, while the caller keeps the result to show
    // what was granted.
    std::vector<RewardDefinition> rewards = isGoldPass ? config.goldRewards : config.freeRewards;
    {
        engine::PlayerPrefs::WriteBatch batch;
        engine::PlayerPrefs::SetInt(ClaimKey(idx, isGoldPass), 1);
        PersistentData::CollectRewards(rewards, PLACEMENT, 0);
        // If the write fails, the caller gets the same empty answer as for a closed cell, and no
        // claim is reported to analytics.
        if (!batch.Commit()) return {};
    }
    Analytics::AppEventTracker::ClaimEventReward(
        Analytics::Feature_EVENTS_TRACK::EVENT_NAME::battle_pass,
        "battle_pass_" + std::to_string(idx) + "_" + (isGoldPass ? "gold" : "free"), CurUnlock());
    return rewards;
}

bool BattlePassConfigDatabase::IsBattlePassNewReward() const {
    if (!IsUnlock()) return false;
    const int unlock = CurUnlock();
    // No season yet: the home visit starts it.
    if (unlock <= 0) return true;
    if (unlock >= MaxMilestone()) return false;
    const int progress = CurProgress();
    if (unlock == 1 && progress == 0) return true;
    // The pending points are what the home visit adds, so they decide whether a milestone is reached there.
    return progress + PendingPoints() >= GetRequireValue(unlock);
}

void BattlePassConfigDatabase::BuyGoldPass(bool isPreminum) {
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::LiveMax().SetValue(LIVE_MAX_GOLD);
    PersistentData::IsPurchaseBattlePass().SetValue(true);
    if (isPreminum) {
        // Unlock 5 becomes 7; in a track of 31, unlock 30 becomes 31 and not 32. Progress towards
        // the skipped milestone is dropped.
        PersistentData::CurBattlePassUnlock().SetValue(std::min(CurUnlock() + 2, MaxMilestone()));
        PersistentData::CurBattlePassProgress().SetValue(0);
    }
    batch.Commit();
}

std::optional<etc::DateTime> BattlePassConfigDatabase::CheckNotiEnd() const {
    // A positive TimeLeft proves that the saved end is present and readable, so the parse below
    // works on a real date.
    if (!IsUnlock() || TimeLeft() <= 0) return std::nullopt;
    return etc::DateTimeText::Parse(PersistentData::BattlePassEnd().Value().value_or(""));
}

std::optional<etc::DateTime> BattlePassConfigDatabase::CheckNotiReward() const {
    // The season need not still be running: rewards left unclaimed after its end count until a
    // reset clears them.
    if (!IsUnlock() || CountCollectableRewards() <= 0) return std::nullopt;
    return etc::DateTimeText::UtcNow() + std::chrono::seconds{30};
}

}  // namespace KRV::BattlePass
