/*
 * Turns the wheel table and the remote milestones into spins the player can win. OnLoad parses the
 * table and SetTable puts it in force, which also registers one store grant per wheel id. IsUnlock
 * gates AddWin, SpinNormal and the notification, while TryGetWheelConfig resolves the saved
 * milestone into a cached wheel with its levelNeed and superWheelId. A normal spin starts and ends
 * in SpinNormal. A super spin leaves through BuySuperSpin as a wheel id inside the grant name and
 * comes back through the registered callbacks, which pass the prize along in lastSuperPrize.
 */
#include "game/nGame/nLuckyWheel/LuckyWheelConfig.h"

#include <chrono>
#include <cmath>
#include <set>

#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nNotification/NotificationController.h"

namespace KRV::ExtraEvent::LuckyWheel {

using engine::Json;
using nGame::nData::PersistentData;
using nGame::nShop::IAPController;

namespace {

// 1 << 20 is 1,048,576 bytes, checked before the text reaches the parser.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

// Returns false so that a bool function can report and leave in one statement; callers that return
// an optional use it for the message alone. A null `error` drops the reason.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Appends each wheel to `out` once its row has passed, so after a failure `out` may hold the
// earlier rows; FromJsonText then drops the whole table. A list that is absent, no array or empty
// counts as a failure.
bool ReadWheels(const Json& j, const char* name, std::vector<WheelConfig>& out, std::string* error) {
    auto list = j.find(name);
    if (list == j.end() || !list->is_array() || list->empty()) return Fail(error, std::string("no list ") + name);
    std::set<int> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& row = (*list)[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        WheelConfig wheel;
        // The object test comes first, so a row that is a plain number or string ends at the
        // message below instead of being asked for members.
        auto id = row.is_object() ? engine::JsonAs<int>(row.value("id", Json())) : std::nullopt;
        auto slots = row.is_object() ? row.find("rewards") : row.end();
        if (!id || slots == row.end() || !slots->is_array()) return Fail(error, where + " needs an id and rewards");
        // Ids must be unique within a list because FindWheel stops at the first match, so a second
        // wheel with the same id could not be reached.
        if (!ids.insert(*id).second) return Fail(error, where + " repeats id " + std::to_string(*id));
        // The count is fixed because the popup builds SLOT_COUNT views and StopAngle gives each
        // slot 45 degrees, 8 * 45 making the full circle.
        if (slots->size() != WheelConfig::SLOT_COUNT) return Fail(error, where + " does not have 8 slots");
        wheel.id = *id;
        double total = 0;
        for (const Json& s : *slots) {
            auto reward = s.is_object() ? engine::JsonAs<RewardDefinition>(s.value("reward", Json())) : std::nullopt;
            auto rate = s.is_object() ? engine::JsonAs<float>(s.value("rewardRate", Json())) : std::nullopt;
            // A weight of 0 is allowed and makes a slot that is shown but not drawn by weight;
            // NaN, infinite and negative weights are refused, as is a reward whose value is not
            // above 0.
            if (!reward || !rate || !std::isfinite(*rate) || *rate < 0 || reward->value <= 0)
                return Fail(error, where + " has a bad slot");
            // The order of the file is kept, since the index in `rewards` is the slot number that
            // the draw, the views and the stop angle share.
            wheel.rewards.push_back({*reward, *rate});
            total += *rate;
        }
        // Eight slots with weight 0 each pass the test above one by one, but leave nothing to draw
        // from.
        if (!(total > 0)) return Fail(error, where + " has no weight");
        out.push_back(std::move(wheel));
    }
    return true;
}

// A sorted set, so comparing two lists ignores their order: ids 1, 2, 3 and 3, 1, 2 are equal.
std::set<int> Ids(const std::vector<WheelConfig>& wheels) {
    std::set<int> ids;
    for (const WheelConfig& w : wheels)
        ids.insert(w.id);
    return ids;
}

// The prize a settled spin hands to the presentation (the store calls state change, then present).
std::optional<WheelPrize> lastSuperPrize;

}  // namespace

// Walks the slots and takes each weight off the drawn number until the rest falls inside a slot.
// With weights 10, 30 and 60 the total is 100; a draw of 35 is not below 10, leaves 25, and 25 is
// below 30, so slot 1 wins.
const LuckyWheelRewardConfig* WheelConfig::GetRandomReward(int& slot, engine::RandomStream& random) const {
    slot = -1;
    if (rewards.empty()) return nullptr;
    float total = 0;
    for (const LuckyWheelRewardConfig& r : rewards)
        total += r.rewardRate;
    float r = random.Range(0.0f, total);
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Strictly less, so a slot of weight 0 is passed over even when the remainder is exactly
        // 0.
        if (r < rewards[i].rewardRate) {
            slot = static_cast<int>(i);
            return &rewards[i];
        }
        r -= rewards[i].rewardRate;
    }
    // Float rounding in the subtractions can also leave a small remainder after the last slot, so
    // the loop may end without a match.
    slot = static_cast<int>(rewards.size()) - 1;
    return &rewards.back();
}

std::optional<LuckyWheelTable> LuckyWheelTable::FromJsonText(std::string_view text, std::string* error) {
    if (text.size() > MAX_TABLE_BYTES) {
        Fail(error, "too large");
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, "data/LuckyWheel.json", error);
    if (!json || !json->is_object()) {
        // Sets a message only when the text did parse, so that a reason written by the parser is
        // not replaced.
        if (json) Fail(error, "not a JSON object");
        return std::nullopt;
    }
    LuckyWheelTable t;
    auto store = engine::JsonAs<int>(json->value("storeId", Json()));
    if (!store) {
        Fail(error, "no storeId");
        return std::nullopt;
    }
    t.storeId = *store;
    if (!ReadWheels(*json, "wheels", t.wheels, error) ||
        !ReadWheels(*json, "wheelsCollection", t.wheelsCollection, error))
        return std::nullopt;
    // Wheels() switches between the two lists while milestones and purchase records carry only an
    // id, so each id has to resolve in both.
    if (Ids(t.wheels) != Ids(t.wheelsCollection)) {
        Fail(error, "wheels and wheelsCollection name different ids");
        return std::nullopt;
    }
    return t;
}

// Assigns only the table part of this object. The assignment replaces the vectors that wheelConfig
// points into, so the cached pointer must be dropped with it. Clearing loggedLock lets unusable
// milestones be reported once more against the new table, and RegisterGrants runs last because it
// reads the new ids.
void LuckyWheelConfig::SetTable(std::optional<LuckyWheelTable> table) {
    hasTable = table.has_value();
    static_cast<LuckyWheelTable&>(*this) = table ? std::move(*table) : LuckyWheelTable{};
    wheelConfig = nullptr;
    loggedLock = false;
    RegisterGrants();
}

void LuckyWheelConfig::OnLoad() {
    DataHandler::OnLoad();
    // Stands as the reason when no text is loaded; FromJsonText overwrites it when the text itself
    // is refused.
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<LuckyWheelTable> table = text ? FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string("LuckyWheel: ") + ASSET_KEY + " " + error + "; the wheel is off");
    SetTable(std::move(table));
    // The provider is registered even when the table was refused, because CheckNotiReward tests
    // IsUnlock each time it is asked.
    if (auto* noti = nNotification::NotificationController::Instance())
        noti->PushRewardEvent(nNotification::CheckEvents::LuckyWheel, [this] { return CheckNotiReward(); });
}

const LuckyWheelRemoteConfig& LuckyWheelConfig::RemoteConfig() {
    return nGame::nRemoteConfig::RemoteConfigControl::luckyWheel;
}

// The choice is made at every call, so the same id can give a different wheel once the collection
// becomes active or stops. The wheels stay in place until SetTable replaces them.
const std::vector<WheelConfig>& LuckyWheelConfig::Wheels() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? wheelsCollection : wheels;
}

const WheelConfig* LuckyWheelConfig::FindWheel(int id) const {
    for (const WheelConfig& w : Wheels())
        if (w.id == id) return &w;
    return nullptr;
}

// Stops at the first problem and keeps it in `why`. Only the spun wheel's id is checked here; a
// super wheel that is not in the table does not lock the feature, as the popup looks that id up
// itself after the spin.
bool LuckyWheelConfig::MilestonesUsable() const {
    const auto& milestones = RemoteConfig().milestones;
    std::string why;
    if (milestones.empty()) why = "no milestones";
    for (const LuckyWheelMilestone& m : milestones) {
        if (!why.empty()) break;
        if (m.level < 1)
            why = "a milestone needs fewer than 1 win";
        else if (!FindWheel(m.configId))
            why = "a milestone names wheel " + std::to_string(m.configId) + ", which is not in the table";
    }
    if (why.empty()) return true;
    // IsUnlock is asked often, so the reason is logged once and then held back until SetTable
    // clears the flag.
    if (!loggedLock)
        GameLog::LogError("LuckyWheel: the remote milestones are unusable (" + why + "); the wheel is off");
    loggedLock = true;
    return false;
}

bool LuckyWheelConfig::IsUnlock() const {
    // The order matters for the log: with the remote switch off or no table, the milestones are
    // not examined and nothing is reported about them.
    return RemoteConfig().active && hasTable && MilestonesUsable();
}

// Uses the saved milestone as an index into the remote list. With the default list, milestone 0
// needs 10 wins for wheel 1 and milestone 1 needs 15 for wheel 2. From milestone 3 on the index is
// past the end, so the last entry repeats: 20 wins for wheel 2.
const WheelConfig* LuckyWheelConfig::TryGetWheelConfig() {
    if (wheelConfig && wheelConfig->id > 0) return wheelConfig;
    const auto& milestones = RemoteConfig().milestones;
    const int m = Milestone();
    const WheelConfig* found = nullptr;
    if (m < static_cast<int>(milestones.size())) {
        levelNeed = milestones[m].level;
        superWheelId = milestones[m].superWheel;
        found = FindWheel(milestones[m].configId);
    } else if (const LuckyWheelMilestone* last = RemoteConfig().LastMilestone()) {
        levelNeed = last->level;
        found = FindWheel(last->configId);
    }
    wheelConfig = found;
    return found;
}

// Must follow any change to the saved milestone, or the cache keeps answering with the previous
// wheel and its levelNeed.
void LuckyWheelConfig::RefeshConfig() {
    wheelConfig = nullptr;
    TryGetWheelConfig();
}

int LuckyWheelConfig::LevelNeed() {
    TryGetWheelConfig();
    return levelNeed;
}

bool LuckyWheelConfig::IsSpinable() {
    // levelNeed is 0 until a milestone has been resolved, and any progress would pass a need of 0.
    TryGetWheelConfig();
    return Progress() >= levelNeed;
}

int LuckyWheelConfig::Progress() {
    const int p = PersistentData::LuckyWheelProgress().Value();
    return p < 0 ? 0 : p;
}

// The clamp also protects TryGetWheelConfig, which indexes the milestone list with this value and
// checks only its upper end.
int LuckyWheelConfig::Milestone() {
    const int m = PersistentData::LuckyWheelMilestone().Value();
    return m < 0 ? 0 : m;
}

// Wins go on counting after the spin is ready, so progress can read 12 of 10; OnSpin sets it to 0
// and the surplus is not carried over.
void LuckyWheelConfig::AddWin() {
    if (!IsUnlock()) return;
    PersistentData::LuckyWheelProgress().SetValue(Progress() + 1);
}

void LuckyWheelConfig::OnSpin() {
    PersistentData::LuckyWheelMilestone().SetValue(Milestone() + 1);
    PersistentData::LuckyWheelProgress().SetValue(0);
    // Comes last because it reads the milestone saved two lines above.
    RefeshConfig();
}

std::optional<WheelPrize> LuckyWheelConfig::SpinNormal() {
    if (!IsUnlock() || !IsSpinable()) return std::nullopt;
    const WheelConfig* wheel = TryGetWheelConfig();
    if (!wheel) return std::nullopt;
    WheelPrize prize;
    prize.wheelId = wheel->id;
    const LuckyWheelRewardConfig* slot = wheel->GetRandomReward(prize.slot, Random());
    if (!slot) return std::nullopt;
    prize.reward = slot->reward;
    // Copied before OnSpin, which resolves the next milestone and may change superWheelId.
    prize.superWheelId = superWheelId;
    // Opened before the first saved change, so the reward, the new milestone and the reset
    // progress are committed together.
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::CollectRewards(std::vector<RewardDefinition>{prize.reward}, PLACEMENT, 0);
    OnSpin();
    if (!batch.Commit()) {
        GameLog::LogError("LuckyWheel: the spin could not be saved; nothing was won");
        // OnSpin has already moved the cached wheel on, so it is resolved again from the saved
        // milestone.
        RefeshConfig();
        return std::nullopt;
    }
    return prize;
}

// Commits nothing itself. The prize is read by slot index, so a wheel without rewards is turned
// away before slot 0 is assumed to exist.
std::optional<WheelPrize> LuckyWheelConfig::DeliverSuperSpin(int wheelId) {
    const WheelConfig* wheel = FindWheel(wheelId);
    if (!wheel || wheel->rewards.empty()) {
        GameLog::LogError("LuckyWheel: a super spin on wheel " + std::to_string(wheelId) +
                          ", which is not in the table; nothing to spin");
        return std::nullopt;
    }
    WheelPrize prize;
    prize.wheelId = wheelId;
    if (!PersistentData::LuckyWheelFirstIAP().Value()) {
        prize.slot = 0;  // the first super spin ever always lands on the first slot
    } else {
        wheel->GetRandomReward(prize.slot, Random());
    }
    prize.reward = wheel->rewards[prize.slot].reward;
    PersistentData::CollectRewards(std::vector<RewardDefinition>{prize.reward}, PLACEMENT, 0);
    PersistentData::LuckyWheelFirstIAP().SetValue(true);
    return prize;
}

const nGame::nShop::StoreConfig* LuckyWheelConfig::StoreConfig() const {
    return IAPController::GetConfig(storeId);
}

std::string LuckyWheelConfig::LocalizePrice() const {
    const nGame::nShop::StoreConfig* entry = StoreConfig();
    return entry ? IAPController::PriceLabel(*entry) : std::string{};
}

// For wheel 3 the grant is "lucky_wheel_super:3", which has to match a name made in
// RegisterGrants. True says only that the request went to the store; the prize arrives later
// through the grant's callbacks.
bool LuckyWheelConfig::BuySuperSpin(int wheelId) {
    IAPController* iap = IAPController::m_Instance();
    const nGame::nShop::StoreConfig* entry = StoreConfig();
    if (!iap || !entry || !FindWheel(wheelId)) return false;
    nGame::nShop::PendingPurchase purchase;
    purchase.storeId = entry->store_id;
    purchase.grant = GRANT_SUPER_SPIN + std::to_string(wheelId);
    // Set before the store is called and after the checks above, so a refusal there leaves it
    // untouched. PlaySuperSpin clears it.
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->isInIAP = true;
    return iap->BuyProductID(std::move(purchase));
}

void LuckyWheelConfig::RegisterGrants() {
    // One grant kind per wheel, so the wheel chosen at the press travels in the saved purchase record.
    for (int id : Ids(wheels)) {
        // The first callback changes saved state and the second only shows the result. Taking the
        // ids from `wheels` alone is enough, since both lists hold the same ones.
        IAPController::RegisterGrant(GRANT_SUPER_SPIN + std::to_string(id),
                                     {[id](const nGame::nShop::PendingPurchase&, const nGame::nShop::StoreConfig&) {
                                          auto* data = nGame::nData::UserDataManager::Instance();
                                          lastSuperPrize =
                                              data ? data->LuckyWheel().DeliverSuperSpin(id) : std::nullopt;
                                      },
                                      [](const nGame::nShop::PendingPurchase&, const nGame::nShop::StoreConfig&) {
                                          // Emptied as it is read, so one delivery is shown at
                                          // most once.
                                          std::optional<WheelPrize> prize = std::exchange(lastSuperPrize, std::nullopt);
                                          if (prize && onSuperSpinDelivered) onSuperSpinDelivered(*prize);
                                      }});
    }
}

// Gives a moment 30 seconds from now, in UTC, while a spin is ready, and nothing otherwise.
std::optional<etc::DateTime> LuckyWheelConfig::CheckNotiReward() {
    if (!IsUnlock() || !IsSpinable()) return std::nullopt;
    return etc::DateTimeText::UtcNow() + std::chrono::seconds(30);
}

engine::RandomStream& LuckyWheelConfig::Random() const {
    return etc::RuleRandom::For(RULE_STREAM);
}

}  // namespace KRV::ExtraEvent::LuckyWheel
