/*
 * Holds the game's tunable settings and layers their sources: compiled defaults, authored resource
 * texts, values cached by an earlier fetch, then freshly fetched ones. Start loads the resources
 * and checks the service's dependencies, Initialize hands the current values over as defaults, and
 * Fetch applies the cache while the request runs. A successful fetch is activated, read by
 * RefrectProperties and written back to the cache. A value that is absent or cannot be parsed
 * generally leaves the previous layer in place. LoadMonetData later picks one monetisation profile
 * from the resulting lists.
 */
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/GameLog.h"
#include "game/Tracker/Tracker.h"
#include "game/Tracker/TrackerController.h"
#include "game/etc/DateTime.h"
#include "game/etc/InstallTimeFetcher.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nLocalization/LocalizationController.h"

namespace nGame::nRemoteConfig {

using engine::PlayerPrefs;
using nData::PersistentData;
using platform::ValueSource;

namespace {

// A function-local static is built on first use, so the slot exists however early a service is
// installed.
std::shared_ptr<platform::IRemoteConfigService>& ServiceSlot() {
    static std::shared_ptr<platform::IRemoteConfigService> service;
    return service;
}

// Awake can run for more than one instance, and the flag keeps the reset hook to a single
// registration.
void RegisterResetOnce() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Runtime::RegisterResetHook("RemoteConfigControl", [] { RemoteConfigControl::ResetToCompiledDefaults(); });
}

// A whole number in the text, as the service reads a 64-bit value; a text with
// a fraction is cut towards zero. False for anything else (an empty text too).
bool ParseLong(const std::string& raw, int64_t& out) {
    std::string text = raw;
    // For a text of blanks alone, find_first_not_of returns npos and the whole text is erased. The
    // next search then also returns npos, and adding 1 wraps it to 0, which is a valid position in
    // an empty string.
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    if (text.empty()) return false;
    int64_t v = 0;
    // The integer parse counts only if it consumes the whole text. "12.7" stops at the dot and
    // goes on to the floating-point parse, which gives 12; "-3.9" gives -3 and "1e3" gives 1000.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc{} && end == text.data() + text.size()) {
        out = v;
        return true;
    }
    char* dend = nullptr;
    double d = std::strtod(text.c_str(), &dend);
    // Converting a double outside the 64-bit range is undefined behaviour, so the bounds sit
    // slightly inside the limit of about 9.22e18. Infinities and NaN are refused too, as is a
    // whole number too large for the integer parse above.
    if (dend != text.c_str() + text.size() || !std::isfinite(d) || d < -9.2e18 || d > 9.2e18) return false;
    out = static_cast<int64_t>(d);
    return true;
}

// The low 32 bits, as the game keeps its integer settings.
int LowBits(int64_t v) {
    // Larger values wrap instead of saturating: 4294967297 becomes 1. Going through unsigned types
    // makes dropping the upper bits well defined.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

void KeepWarning(const std::string& key, const std::string& why) {
    GameLog::LogWarning("Remote value of '" + key + "' could not be read (" + why + "); keeping the current value");
}

// Needs no null check, since Service() falls back to a do-nothing service when the slot is empty.
platform::IRemoteConfigService& Svc() {
    return *RemoteConfigControl::Service();
}

// Fetched values, read one key at a time. A key the service has no value for at
// all keeps the field silently; a value that does not read keeps it and logs.
void FetchInt(const char* key, int& field) {
    platform::ConfigValue v = Svc().GetValue(key);
    if (v.source == ValueSource::Static) return;
    int64_t n = 0;
    if (!ParseLong(v.text, n)) return KeepWarning(key, "not a whole number");
    field = LowBits(n);
}

template <typename T>
void FetchRecord(const char* key, T& field) {
    platform::ConfigValue v = Svc().GetValue(key);
    if (v.source == ValueSource::Static) return;
    std::string error;
    if (!etc::ParseRecord(v.text, field, error)) KeepWarning(key, error);
}

// A fetched list: the text is kept only when it reads; `needsEntries` refuses an
// empty list (the game cannot play an empty level order).
template <typename T>
bool FetchList(const char* key, std::string& text, std::vector<T>& list, bool needsEntries) {
    platform::ConfigValue v = Svc().GetValue(key);
    if (v.source == ValueSource::Static) return false;
    // Parsing goes into a temporary, so a bad text leaves both the old text and the old list,
    // which stay consistent with each other.
    std::vector<T> parsed;
    std::string error;
    if (!etc::ParseRecordList(v.text, parsed, error)) {
        KeepWarning(key, error);
        return false;
    }
    if (needsEntries && parsed.empty()) {
        KeepWarning(key, "the list is empty");
        return false;
    }
    // Text and list are replaced together, and true tells the caller that both are new.
    text = v.text;
    list = std::move(parsed);
    return true;
}

// Cached values: plain typed preference entries, read with the current value as the default.
void CachedInt(const char* key, int& field) {
    // Passing the field as its own default makes a missing entry a no-op, so the compiled or
    // earlier value survives.
    field = PlayerPrefs::GetInt(key, field);
}

void CachedText(const char* key, std::string& field) {
    field = PlayerPrefs::GetString(key, field);
}

template <typename T>
void CachedRecord(const char* key, T& field) {
    // With no stored entry the method returns before any parsing, so a first run logs no warning.
    if (!PlayerPrefs::HasKey(key)) return;
    std::string error;
    if (!etc::ParseRecord(PlayerPrefs::GetString(key, etc::RecordText(field)), field, error))
        KeepWarning(key, "cached: " + error);
}

// `what` serves only to name the text in the warning. Unlike FetchList, this accepts an empty list
// whenever the text parses, and it leaves the text itself to the caller.
template <typename T>
void ParseListOrKeep(const char* what, const std::string& text, std::vector<T>& list) {
    std::vector<T> parsed;
    std::string error;
    if (etc::ParseRecordList(text, parsed, error))
        list = std::move(parsed);
    else
        KeepWarning(what, error);
}

// Only 1 means hard; every other number counts as normal, matching SendAudienceTrack.
const char* AudienceLevelName(int v) {
    return Analytics::Name(v == 1 ? Analytics::AUDIENCE_LEVEL::level_hard : Analytics::AUDIENCE_LEVEL::level_normal);
}

std::string ToLower(std::string s) {
    // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

namespace {
// Whether the read before any install has been reported; an install re-arms it.
bool& MissingReported() {
    static bool reported = false;
    return reported;
}
}  // namespace

// Passing null empties the slot, after which Service() returns the fallback and reports the
// missing service once more.
void RemoteConfigControl::SetService(std::shared_ptr<platform::IRemoteConfigService> service) {
    ServiceSlot() = std::move(service);
    MissingReported() = false;
}

// The pointer is borrowed: the slot keeps ownership, so it should be fetched again at each use and
// not held across a SetService call.
platform::IRemoteConfigService* RemoteConfigControl::Service() {
    if (auto& slot = ServiceSlot()) return slot.get();
    if (!MissingReported()) {
        MissingReported() = true;
        engine::Log::Error("RemoteConfigControl: no remote configuration service installed; compiled defaults only");
    }
    static platform::NullRemoteConfigService none;
    return &none;
}

// Runs from the reset hook without an instance, so the settings it restores are static and outlive
// any single component. A new static setting needs a line here, or its value carries over into the
// next run.
void RemoteConfigControl::ResetToCompiledDefaults() {
    interstitialAds_Interval = 20;
    minLevelShowForceAds = 8;
    levelShowAdsPlus = 3;
    taichi_Threshold = 0.01f;
    levelRateData = "3|8|15";
    id_Admob_Bidding = DEFAULT_ID_ADMOB_BIDDING;
    battle_pass = 0;
    screw_collector_active = 0;
    win_streak_active = 0;
    tournament_active = 18;
    turboRace = {};
    iceQuest = {};
    endless_sale = 0;
    luckyWheel = {};
    boatRace = {};
    missioncontrol = {};
    missionPursuit = {};
    bidFloor = 0;
    collection = {};
    cheatCode.clear();
    ABTestingPrice = 0;
    segmentation_level_hard = 1;
    isHardCorePlayer = 0;
    saleCoupon = {};
    active_localization = 0;
    levelDataJson.clear();
    listLevelDatas.clear();
    levelHardDataJson.clear();
    listLevelHardDatas.clear();
    giftcodeJson.clear();
    listGiftcodeDatas.clear();
    monetAdsJson.clear();
    listMonetDatas.clear();
    reviveDatasJson.clear();
    reviveRemotes.clear();
    blendedUserCountry = {};
    // These two lists are derived from levelRateData and id_Admob_Bidding. They stay empty until
    // ParseRateLevels and ParseBiddingIds rebuild them, which LoadCachedData does.
    rateLevels.clear();
    idsAdmobBidding.clear();
    monetData = {};
    reviveData = {};
    setX2Coupon = false;
    // The service stays: the program's service builder installed it and takes it back when the run ends.
}

void RemoteConfigControl::Awake() {
    RegisterResetOnce();
    sSingleton<RemoteConfigControl>::Awake();
    // A second instance stops here, so only the one the singleton kept is registered as the global
    // service.
    if (gInstance() != this) return;
    Vexa::IGlobalService<Vexa::IRemoteConfig>::Register(static_cast<Vexa::IRemoteConfig*>(this));
}

void RemoteConfigControl::Start() {
    // A missing resource becomes an empty text instead of an error. The texts are loaded before
    // the service is contacted because Initialize passes them on as its defaults.
    auto load = [](const std::string& key) { return engine::Resources::LoadText(key).value_or(""); };
    levelDataJson = load(jsonLevel);
    levelHardDataJson = load(jsonHardLevel);
    monetAdsJson = load(jsonMonet);
    reviveDatasJson = load(jsonRevive);
    // The authored level order holds from the start, for a player who never reaches the remote service.
    ParseListOrKeep("jsonLevel", levelDataJson, listLevelDatas);
    ParseListOrKeep("jsonHardLevel", levelHardDataJson, listLevelHardDatas);

    // The callback may arrive after this component is gone. It therefore holds a Ref and checks
    // it, where a captured `this` could dangle.
    engine::Ref<RemoteConfigControl> self(this);
    Service()->CheckAndFixDependencies([self](platform::DependencyStatus status) {
        RemoteConfigControl* control = self.Get();
        if (!control) return;
        // Without the dependencies Initialize is skipped, so the compiled defaults and the
        // authored lists stay in force, and neither the cache nor the fetch is touched.
        if (status != platform::DependencyStatus::Available) {
            GameLog::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                              platform::ToString(status));
            return;
        }
        // The tracker starts first because Initialize leads through Fetch and LoadCachedData to
        // SendAudienceTrack, which logs an event right away.
        if (Analytics::TrackerController* tracker = Analytics::TrackerController::Instance()) tracker->Init();
        control->Initialize();
    });
}

void RemoteConfigControl::Initialize() {
    // The map is built before Fetch loads the cache, so it takes the fields as they stand at this
    // point. fmt writes the shortest text that reads back to the same float, 0.01 for 0.01f, where
    // std::to_string would give 0.010000.
    const std::map<std::string, std::string> defaults = {
        {"interstitialAds_Interval", std::to_string(interstitialAds_Interval)},
        {"taichi_Threshold", fmt::format("{}", taichi_Threshold)},
        {"levelRateData", levelRateData},
        {"minLevelShowForceAds", std::to_string(minLevelShowForceAds)},
        {"levelShowAdsPlus", std::to_string(levelShowAdsPlus)},
        {"id_Admob_Bidding", id_Admob_Bidding},
        {"level_manager", levelDataJson},
        {"level_manager_hard", levelHardDataJson},
        {"giftcode", giftcodeJson},
        {"monet_ads", monetAdsJson},
        {"battle_pass", std::to_string(battle_pass)},
        {"screw_collector_active", std::to_string(screw_collector_active)},
        {"win_streak_active", std::to_string(win_streak_active)},
        {"blendedUserCountry", etc::RecordText(blendedUserCountry)},
        {"revive", reviveDatasJson},
    };
    Service()->SetDefaults(defaults);
    GameLog::Log("RemoteConfig configured and ready!");
    Fetch();
}

void RemoteConfigControl::Fetch() {
    GameLog::Log("Fetching data...");
    // The cached values are in force while the fetch runs.
    LoadCachedData();
    engine::Ref<RemoteConfigControl> self(this);
    Service()->Fetch(0, [self](platform::TaskState state) {
        if (RemoteConfigControl* control = self.Get()) control->OnFetchComplete(state);
    });
}

// The task state is only logged. What happens next depends on the service's own record of the last
// fetch, read through Info().
void RemoteConfigControl::OnFetchComplete(platform::TaskState state) {
    switch (state) {
        case platform::TaskState::Canceled:
            GameLog::Log("Fetch canceled.");
            break;
        case platform::TaskState::Faulted:
            GameLog::Log("Fetch encountered an error.");
            break;
        case platform::TaskState::Completed:
            GameLog::Log("Fetch completed successfully!");
            break;
    }
    const platform::ConfigInfo info = Service()->Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Pending:
            GameLog::Log("Latest Fetch call still pending.");
            break;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
                GameLog::Log("Fetch throttled until " +
                             etc::DateTimeText::Format(
                                 std::chrono::time_point_cast<std::chrono::microseconds>(info.throttledEndTime)));
                // Puts the cached values in force again, the same ones Fetch applied before the
                // request.
                LoadCachedData();
            } else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error) {
                GameLog::Log("Fetch failed for unknown reason");
                LoadCachedData();
            }
            break;
        case platform::LastFetchStatus::Success: {
            // The fetched values are read only once the service has made them current.
            engine::Ref<RemoteConfigControl> self(this);
            // The callback ignores the activation flag, so the values are read and OnFetchDone is
            // called whichever result comes back.
            Service()->Activate([self](bool) {
                RemoteConfigControl* control = self.Get();
                if (!control) return;
                const auto fetchTime = std::chrono::time_point_cast<std::chrono::microseconds>(
                    RemoteConfigControl::Service()->Info().fetchTime);
                GameLog::Log("Remote data loaded and ready (last fetch time " + etc::DateTimeText::Format(fetchTime) +
                             ").");
                control->RefrectProperties();
                if (control->OnFetchDone) control->OnFetchDone();
            });
            // Returning here leaves OnFetchDone to the activation callback, so listeners hear of a
            // success after the fields are updated. The other outcomes break out of the switch and
            // notify at once.
            return;
        }
    }
    if (OnFetchDone) OnFetchDone();
}

// Expects an activated fetch. The order matters towards the end: fields first, then the lists
// derived from them, then the cache, and last the flag that marks the data as fetched.
void RemoteConfigControl::RefrectProperties() {
    GameLog::LogWarning("RefrectProperties");
    FetchInt("interstitialAds_Interval", interstitialAds_Interval);
    FetchInt("battle_pass", battle_pass);
    FetchInt("screw_collector_active", screw_collector_active);
    FetchInt("win_streak_active", win_streak_active);
    FetchInt("tournament_active", tournament_active);
    FetchRecord("treasure_hunt", turboRace);
    FetchRecord("ice_quest", iceQuest);
    FetchInt("endless_sale", endless_sale);
    FetchRecord("lucky_wheel", luckyWheel);
    FetchRecord("boat_race", boatRace);
    FetchRecord("mission_control", missioncontrol);
    FetchRecord("mission_pursuit", missionPursuit);
    FetchInt("bid_floor", bidFloor);
    FetchRecord("colletion", collection);
    cheatCode = Svc().GetValue("cheat_code").text;
    // An empty text would fail in ParseLong and log a warning, so it is passed over silently and
    // the current price group stays.
    if (!Svc().GetValue("price_sale").text.empty()) FetchInt("price_sale", ABTestingPrice);
    FetchInt("segmentation_level_hard", segmentation_level_hard);
    {
        // The value is fetched into a copy so that it can be compared with the old one. If the key
        // has no value, v equals the current setting and no switch event is sent.
        int v = isHardCorePlayer;
        FetchInt("use_level_hard", v);
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        // A hard-core marking made by the campaign check stands.
        if (!(ads && ads->IsCheckedAdjust && isHardCorePlayer == 1)) {
            if (v != isHardCorePlayer) SendAudienceTrack(Analytics::Feature_AUDIENCE_TRACK::ACTION_NAME::_switch, v);
            isHardCorePlayer = v;
            Analytics::Tracker::SetUserProperties(
                {Analytics::USER_PROPERTIES_TYPE::audience_level, AudienceLevelName(v)});
        }
    }
    FetchRecord("coupon_config", saleCoupon);
    FetchInt("localization", active_localization);
    // Has to follow the fetch of active_localization, which it reads.
    ApplyLocalizationSwitch();
    if (platform::ConfigValue v = Svc().GetValue("id_Admob_Bidding"); v.source != ValueSource::Static)
        id_Admob_Bidding = v.text;
    if (FetchList("level_manager", levelDataJson, listLevelDatas, true))
        GameLog::LogWarning("levelData: " + std::to_string(listLevelDatas.size()));
    if (FetchList("level_manager_hard", levelHardDataJson, listLevelHardDatas, true))
        GameLog::LogWarning("levelHardData: " + std::to_string(listLevelHardDatas.size()));
    if (FetchList("giftcode", giftcodeJson, listGiftcodeDatas, false))
        GameLog::LogWarning("giftcodeData: " + std::to_string(listGiftcodeDatas.size()));
    FetchList("monet_ads", monetAdsJson, listMonetDatas, false);
    FetchList("revive", reviveDatasJson, reviveRemotes, false);
    {
        std::string message = "monetDatas: " + std::to_string(listMonetDatas.size());
        // Index 2 is the purchaser profile, and the size check keeps the log line from reading
        // past a shorter list.
        if (listMonetDatas.size() >= 3)
            message += " " + std::to_string(listMonetDatas[2].reward_dlstep_lv) + " " +
                       std::to_string(listMonetDatas[2].reward_ingamebooster_lv);
        GameLog::LogWarning(message);
    }
    FetchRecord("blendedUserCountry", blendedUserCountry);
    ParseRateLevels();
    // Splits the id text taken over above, so it must come after that assignment.
    ParseBiddingIds();
    // Saving after all the reads gives the next start these values through LoadCachedData, before
    // its own fetch has finished.
    SaveCache();
    // From here on GetRemoteConfigData answers from the service instead of returning the caller's
    // default.
    isDataFetched = true;
}

// Runs before each fetch and again after a throttled or failed one. Each entry falls back to the
// field's current value, so a partly filled cache is fine.
void RemoteConfigControl::LoadCachedData() {
    GameLog::Log("LoadCachedData 1");
    CachedInt("interstitialAds_Interval", interstitialAds_Interval);
    CachedInt("battle_pass", battle_pass);
    CachedInt("screw_collector_active", screw_collector_active);
    CachedInt("win_streak_active", win_streak_active);
    taichi_Threshold = PlayerPrefs::GetFloat("taichi_Threshold", taichi_Threshold);
    CachedText("levelRateData", levelRateData);
    CachedInt("minLevelShowForceAds", minLevelShowForceAds);
    CachedInt("levelShowAdsPlus", levelShowAdsPlus);
    CachedText("id_Admob_Bidding", id_Admob_Bidding);
    // Clears the selected profile; it stays at its defaults until LoadMonetData chooses again.
    InitMonetData();
    CachedInt("tournament_active", tournament_active);
    CachedRecord("treasure_hunt", turboRace);
    CachedRecord("ice_quest", iceQuest);
    CachedInt("endless_sale", endless_sale);
    CachedRecord("lucky_wheel", luckyWheel);
    CachedRecord("boat_race", boatRace);
    // The cache key differs from the service's key, which is "revive". The list is parsed from the
    // text just loaded and stays as it was if that text cannot be read.
    CachedText("reviveDatasJson", reviveDatasJson);
    ParseListOrKeep("reviveDatasJson", reviveDatasJson, reviveRemotes);
    CachedRecord("blendedUserCountry", blendedUserCountry);
    CachedInt("bid_floor", bidFloor);
    CachedRecord("collection", collection);
    CachedInt("price_sale", ABTestingPrice);
    CachedInt("segmentation_level_hard", segmentation_level_hard);
    CachedInt("use_level_hard", isHardCorePlayer);
    // Sent after use_level_hard is loaded, so the start event carries the saved audience and not
    // the compiled one.
    SendAudienceTrack(Analytics::Feature_AUDIENCE_TRACK::ACTION_NAME::start, isHardCorePlayer);
    CachedRecord("coupon_config", saleCoupon);
    CachedRecord("mission_control", missioncontrol);
    CachedRecord("mission_pursuit", missionPursuit);
    CachedInt("localization", active_localization);
    ApplyLocalizationSwitch();
    ParseRateLevels();
    ParseBiddingIds();
}

// Keys and types must match those in LoadCachedData, or a setting silently falls back to its
// earlier value. The level orders, gift codes and monet list are not saved, so a start without a
// successful fetch takes the level orders and the monet list from the authored resources.
void RemoteConfigControl::SaveCache() {
    PlayerPrefs::SetInt("interstitialAds_Interval", interstitialAds_Interval);
    PlayerPrefs::SetInt("minLevelShowForceAds", minLevelShowForceAds);
    PlayerPrefs::SetInt("levelShowAdsPlus", levelShowAdsPlus);
    PlayerPrefs::SetFloat("taichi_Threshold", taichi_Threshold);
    PlayerPrefs::SetString("levelRateData", levelRateData);
    PlayerPrefs::SetString("id_Admob_Bidding", id_Admob_Bidding);
    PlayerPrefs::SetInt("battle_pass", battle_pass);
    PlayerPrefs::SetInt("screw_collector_active", screw_collector_active);
    PlayerPrefs::SetInt("win_streak_active", win_streak_active);
    PlayerPrefs::SetInt("tournament_active", tournament_active);
    // Records are stored as text and read back by CachedRecord through ParseRecord.
    PlayerPrefs::SetString("treasure_hunt", etc::RecordText(turboRace));
    PlayerPrefs::SetString("ice_quest", etc::RecordText(iceQuest));
    PlayerPrefs::SetInt("endless_sale", endless_sale);
    PlayerPrefs::SetString("lucky_wheel", etc::RecordText(luckyWheel));
    PlayerPrefs::SetString("boat_race", etc::RecordText(boatRace));
    PlayerPrefs::SetString("mission_control", etc::RecordText(missioncontrol));
    PlayerPrefs::SetString("mission_pursuit", etc::RecordText(missionPursuit));
    PlayerPrefs::SetInt("bid_floor", bidFloor);
    PlayerPrefs::SetString("collection", etc::RecordText(collection));
    PlayerPrefs::SetInt("price_sale", ABTestingPrice);
    PlayerPrefs::SetInt("segmentation_level_hard", segmentation_level_hard);
    PlayerPrefs::SetInt("use_level_hard", isHardCorePlayer);
    PlayerPrefs::SetString("coupon_config", etc::RecordText(saleCoupon));
    PlayerPrefs::SetInt("localization", active_localization);
    PlayerPrefs::SetString("reviveDatasJson", reviveDatasJson);
    PlayerPrefs::SetString("blendedUserCountry", etc::RecordText(blendedUserCountry));
}

// With the switch off the language is left alone, not set back to English. Both the cache load and
// the fetch call this, since either may change the switch.
void RemoteConfigControl::ApplyLocalizationSwitch() {
    // With the switch on, the player's saved language comes back (start-up showed English).
    if (active_localization != 0)
        nLocalization::LocalizationController::SelectLanguage(
            nLocalization::LocalizationController::LastPlayerLanguage);
}

// "3|8|15" gives 3, 8 and 15. Each part must be a whole number with nothing around it, so an empty
// text, "3||15" or "3| 8" all end in the fallback list.
void RemoteConfigControl::ParseRateLevels() {
    rateLevels.clear();
    size_t start = 0;
    for (;;) {
        size_t bar = levelRateData.find('|', start);
        std::string part = levelRateData.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) {
            // One bad part discards those already read, so callers get either the complete
            // configured list or the complete default, not a mixture.
            rateLevels = {3, 8, 15};
            return;
        }
        rateLevels.push_back(value);
        if (bar == std::string::npos) return;
        start = bar + 1;
    }
}

// Whitespace is removed everywhere before splitting, so "a | b" gives "a" and "b". Empty parts are
// kept: "a||b" gives three entries with an empty one in the middle. An empty text gives no
// entries.
void RemoteConfigControl::ParseBiddingIds() {
    idsAdmobBidding.clear();
    if (id_Admob_Bidding.empty()) return;
    std::string compact;
    for (char c : id_Admob_Bidding)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    size_t start = 0;
    for (;;) {
        size_t bar = compact.find('|', start);
        idsAdmobBidding.push_back(compact.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return;
        start = bar + 1;
    }
}

// The default applies only until the first fetch has been read. After that the service's text is
// returned as it is, even when it is empty.
std::string RemoteConfigControl::GetRemoteConfigData(const std::string& key, const std::string& defaultValue) {
    if (!isDataFetched) return defaultValue;
    return Service()->GetValue(key).text;
}

void RemoteConfigControl::SendAudienceTrack(Analytics::Feature_AUDIENCE_TRACK::ACTION_NAME action, int hardCore) {
    Analytics::Feature_AUDIENCE_TRACK record;
    record.action_name = action;
    record.event_name = hardCore == 1 ? Analytics::Feature_AUDIENCE_TRACK::AUDIENCE_NAME::level_hard
                                      : Analytics::Feature_AUDIENCE_TRACK::AUDIENCE_NAME::level_normal;
    Analytics::Tracker::LogEvent(record);
}

// The name goes both to analytics and to storage. LoadMonetData reads the stored one back as
// userType, so a call here can influence later profile choices.
void RemoteConfigControl::SetAudience(Analytics::USER_AUDIENCE_TYPE audience) {
    const char* name = Analytics::Name(audience);
    Analytics::Tracker::SetUserProperties({Analytics::USER_PROPERTIES_TYPE::audience, name});
    PersistentData::StrUserType().SetValue(std::string(name));
}

// Both ages must be within the limit, bounds included. With dayActive 7, a player first active 3
// days ago on an install 864000 seconds old (10 days) is outside. Dividing by 86400.0 keeps
// fractions of a day.
bool RemoteConfigControl::IsInBlendedWindow(double dayActive) {
    const auto now = etc::DateTimeText::UtcNow();
    const double daysSinceFirstActive =
        etc::DateTimeText::SecondsBetween(PersistentData::GetTime(PersistentData::FirstActiveTime().Value()), now) /
        86400.0;
    const double daysSinceInstall =
        etc::DateTimeText::SecondsBetween(
            etc::Utility::ConvertTimeStamp(etc::InstallTimeFetcher::GetFirstInstallTime()), now) /
        86400.0;
    return daysSinceFirstActive <= dayActive && daysSinceInstall <= dayActive;
}

bool RemoteConfigControl::IsX2Coupon() {
    return PersistentData::IsPurchaseIAP().Value() || setX2Coupon;
}

void RemoteConfigControl::InitMonetData() {
    monetData = MonetData{};
    reviveData = ReviveRemote{};
}

bool RemoteConfigControl::IsApplyBlendedCountry() {
    const BlendedUserCountry& rule = blendedUserCountry;
    // An inactive rule restricts nobody.
    if (!rule.isActive) return true;
    const std::string code = ToLower(Ads::CheckLocationManager::LocationCode);
    // An unknown location, a missing list or an empty one counts as a match, so the country check
    // excludes only players known to be elsewhere.
    bool countryMatch = code.empty() || !rule.countries || rule.countries->empty();
    if (!countryMatch) {
        for (const std::string& c : *rule.countries)
            if (ToLower(c) == code) countryMatch = true;
    }
    // The level condition starts at the rule's session. With session 3 and leastLevel 10, a
    // matching player at level 8 passes in session 2 but fails in session 3.
    if (PersistentData::SessionCount().Value() < rule.session) return countryMatch;
    return countryMatch && PersistentData::PlayingLevel().Value() >= rule.leastLevel;
}

// Chooses one index for both the monet and the revive list: 2 for purchasers, 0 for blended
// players still inside their window, 1 for the rest. Purchasers are tested first, so a purchase
// outranks the user type.
void RemoteConfigControl::LoadMonetData() {
    using Analytics::USER_AUDIENCE_TYPE;
    GameLog::Log("LoadMonetData");
    // An empty monet list means that no fetch has filled it, so both lists are parsed from the
    // texts at hand, starting with the authored ones.
    if (listMonetDatas.empty()) {
        ParseListOrKeep("monet_ads", monetAdsJson, listMonetDatas);
        ParseListOrKeep("revive", reviveDatasJson, reviveRemotes);
    }
    // The choice needs the three profiles (blended, ads, purchaser) in both lists.
    if (listMonetDatas.size() < 3 || reviveRemotes.size() < 3) {
        InitMonetData();
        return;
    }
    // The lambda captures nothing because the profiles and lists are static. Its index must be
    // below 3, which the size check above ensures.
    auto use = [](size_t k) {
        monetData = listMonetDatas[k];
        reviveData = reviveRemotes[k];
        GameLog::Log("monetData" + std::to_string(k) + " " + std::to_string(monetData.id));
    };
    // Read before any SetAudience call below, because that call overwrites the stored name and the
    // later branches compare against the old one.
    const std::string userType = PersistentData::StrUserType().Value().value_or("");
    nShop::IAPController* store = nShop::IAPController::m_Instance();
    bool purchaser = false;
    if (store) {
        bool storeSays = store->IsUserHasPurchase();
        GameLog::Log(std::string("IsUserHasPurchase ") + (storeSays ? "True" : "False"));
        // Any one of the three signs is enough: the store's answer, the saved purchase flag or the
        // stored audience "iap". Without a store, only the saved flag counts.
        purchaser = storeSays || PersistentData::IsPurchaseIAP().Value() || userType == "iap";
    } else {
        purchaser = PersistentData::IsPurchaseIAP().Value();
    }
    if (purchaser) {
        use(2);
        if (store && userType == "iap")
            SetAudience(USER_AUDIENCE_TYPE::iap);
        else if (PersistentData::UserType().Value() == 1)
            SetAudience(USER_AUDIENCE_TYPE::blended_purchaser);
        else
            SetAudience(USER_AUDIENCE_TYPE::ads_purchaser);
        return;
    }
    if (PersistentData::UserType().Value() == 1) {
        // Both conditions must hold to keep the blended profile. In that case the stored audience
        // is left alone, while failing either one moves the player to the ads profile and records
        // the change.
        if (IsInBlendedWindow(listMonetDatas[0].day_active) && IsApplyBlendedCountry()) {
            use(0);
        } else {
            use(1);
            SetAudience(USER_AUDIENCE_TYPE::blended_ads);
        }
        return;
    }
    // Everyone else gets the ads profile, but only a stored "ads" is renamed; other audience names
    // stay as they are.
    use(1);
    if (userType == "ads") SetAudience(USER_AUDIENCE_TYPE::ads_ads);
}

void RemoteConfigControl::LoadPriceSale() {
    StartCoroutine(WaitForCatalogue());
}

// Waits for the store in up to five steps of two seconds, about ten seconds at most, and not at
// all if the store already exists. Each step fixes its deadline once, when the lambda is created.
engine::Routine RemoteConfigControl::WaitForCatalogue() {
    for (int i = 0; i < 5 && !nShop::IAPController::m_Instance(); ++i)
        co_await engine::WaitUntil{
            [until = engine::Clock::WallNow() + 2.0] { return engine::Clock::WallNow() >= until; }};
    // Looked up again because the loop may also end by running out of attempts, with no store to
    // configure.
    if (nShop::IAPController* store = nShop::IAPController::m_Instance()) store->InitConfig();
    GameLog::Log("Set price sale susscess: " + std::to_string(ABTestingPrice));
}

// Changes the fields in memory and saves nothing, so a later RefrectProperties can replace these
// values with fetched ones.
void RemoteConfigControl::ActiveAllEvent() {
    battle_pass = 1;
    screw_collector_active = 1;
    win_streak_active = 1;
    endless_sale = 1;
    tournament_active = 18;
    turboRace = {};
    iceQuest = {};
    luckyWheel = {};
    boatRace = {};
    collection = {};
    // Must follow the reset of the record above, which would otherwise put the unlock level back
    // to its default.
    collection.levelUnlock = 40;
}

void RemoteConfigControl::LogAllRemoteValues() const {
    platform::IRemoteConfigService* svc = Service();
    // A failed fetch is only noted; the listing still goes ahead with whatever values the service
    // holds.
    if (svc->Info().lastFetchStatus != platform::LastFetchStatus::Success)
        GameLog::Log("Last fetch Remote Config Failed");
    for (const std::string& key : svc->Keys()) {
        // Promo codes and the developer password are secrets: their values never reach a log.
        const std::string value = IsSecretKey(key) ? "***" : svc->GetValue(key).text;
        GameLog::Log("Remote Config Key: " + key + ", Value: " + value);
    }
}

// Unlike GetRemoteConfigData, this does not wait for a finished fetch and takes no default, so
// before then it returns what the service holds at that moment.
std::string RemoteConfigControl::GetRawRemoteValue(const std::string& key) const {
    return Service()->GetValue(key).text;
}

}  // namespace nGame::nRemoteConfig
