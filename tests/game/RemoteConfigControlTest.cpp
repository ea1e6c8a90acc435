// The remote settings: start-up, each fetch outcome, the cache, the special
// keys, and values that do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RemoteConfigTestSupport.h"
#include "engine/PlayerPrefs.h"
#include "game/Ads/AdsManager.h"
#include "game/nGame/nRemoteConfig/RemoteRecords.h"
#include "game/nLocalization/LocalizationController.h"
#include "vexa/core/HookInterfaces.h"

using namespace gametest;
using engine::LogLevel;
using engine::PlayerPrefs;
using nGame::nRemoteConfig::MonetData;
using platform::FetchFailureReason;
using platform::LastFetchStatus;
using platform::TaskState;

namespace {

// The entries carry different members: two set a base price, the third only an increase. The cache
// is later compared with this exact text, so reformatting it changes what is expected there too.
constexpr const char* REVIVE3 =
    R"([{"id":0,"base_revive_full_slots":500},{"id":1,"base_revive_full_slots":450},{"id":2,"revive_increase":50}])";

class RemoteConfigControlTest : public RemoteConfigFixture {
protected:
    // Sets what the fake service answers to the next fetch, so it has to be called before Boot.
    // Both the task and the fetch status must report failure, since they are set separately.
    void Offline() {
        fake->nextTaskState = TaskState::Faulted;
        fake->nextFetchStatus = LastFetchStatus::Failure;
        fake->nextFailureReason = FetchFailureReason::Error;
    }
    // Counts the log lines containing the text, not its occurrences: a line that has it twice
    // counts once.
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& l : logs.lines)
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    // The action is looked for in the first parameter only. The order of the checks matters: the
    // list must not be empty before its first entry is read, and the entry must hold a string
    // before it is dereferenced.
    int AudienceTracks(const std::string& action) const {
        int n = 0;
        for (auto& r : analytics->Events())
            if (r.name == "audience_track" && !r.params.empty() && std::get_if<std::string>(&r.params[0].value) &&
                *std::get_if<std::string>(&r.params[0].value) == action)
                ++n;
        return n;
    }
};

TEST_F(RemoteConfigControlTest, FirstRunWithoutNetworkPlaysOnCompiledDefaultsAndTheAuthoredTables) {
    Offline();
    Boot();
    // The cast turns the control into the interface pointer the registry holds, so that two
    // pointers of the same type are compared.
    EXPECT_EQ(Vexa::IGlobalService<Vexa::IRemoteConfig>::Global(), static_cast<Vexa::IRemoteConfig*>(control));
    EXPECT_EQ(fake->fetchCount, 1);
    EXPECT_FALSE(control->IsDataFetched());
    // As long as nothing has been fetched, the caller's own fallback comes back, even though
    // defaults are registered with the service.
    EXPECT_EQ(control->GetRemoteConfigData("ad_provider_key", "fallback"), "fallback");
    // Defaults are registered as text, whatever type the setting has, which is why the next lines
    // compare strings.
    EXPECT_EQ(fake->defaults.size(), 15u);
    EXPECT_EQ(fake->defaults["interstitialAds_Interval"], "20");
    EXPECT_EQ(fake->defaults["taichi_Threshold"], "0.01");
    EXPECT_EQ(Count("Fetch failed for unknown reason"), 1);
    EXPECT_EQ(Count("LoadCachedData 1"), 2) << "the cache is applied before the fetch and again after it failed";

    EXPECT_EQ(Control::interstitialAds_Interval, 20);
    EXPECT_EQ(Control::tournament_active, 18);
    EXPECT_EQ(Control::turboRace.levelUnlock, 27);
    // Stops the test on a wrong size, because entry 493 is read below.
    ASSERT_EQ(Control::listLevelDatas.size(), 494u);
    EXPECT_EQ(Control::listLevelHardDatas.size(), 250u);
    EXPECT_EQ(Control::ListLevelDatas()[0].id_level, 1);
    EXPECT_EQ(Control::ListLevelDatas()[493].id_level, 494);
    // A default-constructed record equals the built-in profile, so no other source has changed it.
    EXPECT_EQ(Control::monetData, MonetData{}) << "the built-in profile is in force";
    EXPECT_EQ(Control::rateLevels, (std::vector<int>{3, 8, 15}));
    EXPECT_EQ(Control::idsAdmobBidding.size(), 3u);
    EXPECT_TRUE(tracker->IsReady());
}

TEST_F(RemoteConfigControlTest, FetchedValuesApplyOnlyOnceActivatedAndAreCachedUnderTheirKeys) {
    // One value of each kind: plain numbers, records, lists and texts. Some keys differ from the
    // settings they feed: treasure_hunt fills turboRace, and colletion fills collection.
    fake->serverValues = {{"interstitialAds_Interval", "25"},
                          {"tournament_active", "30"},
                          {"battle_pass", "1"},
                          {"treasure_hunt", R"({"eventTime":900})"},
                          {"colletion", R"({"levelUnlock":12,"schedules":[{"id":3,"start":10,"end":20}]})"},
                          {"revive", REVIVE3},
                          {"cheat_code", "s3cret"},
                          {"level_manager", R"([{"order":1,"id_level":7},{"order":2,"id_level":3,"hard":1}])"},
                          {"giftcode", R"([{"id":1,"giftcode":"WELCOME","coin":100}])"},
                          {"ad_provider_key", "max"},
                          {"endless_sale", "4294967297"}};
    Control::SetService(fake);
    // Started by hand instead of through Boot, so the test can stop between the call to activate
    // and its completion.
    control = engine::GameObject::Create("RemoteConfigControl")->AddComponent<Control>();
    // The limit of ten steps turns an activation that doesn't come into a failed assertion rather
    // than an endless loop.
    for (int i = 0; i < 10 && fake->activateCount == 0; ++i)
        Step();
    ASSERT_EQ(fake->activateCount, 1);
    EXPECT_EQ(Control::interstitialAds_Interval, 20) << "nothing is read before the activation has completed";
    // This step lets the control notice that the activation has completed and read the values.
    Step();
    ASSERT_TRUE(control->IsDataFetched());

    EXPECT_EQ(Control::interstitialAds_Interval, 25);
    EXPECT_EQ(Control::tournament_active, 30);
    EXPECT_EQ(Control::battle_pass, 1);
    EXPECT_EQ(Control::turboRace.levelUnlock, 27) << "a member missing from the record keeps its default";
    EXPECT_EQ(Control::turboRace.eventTime, 900);
    EXPECT_EQ(Control::collection.levelUnlock, 12);
    EXPECT_EQ(Control::cheatCode, "s3cret");
    // 4294967297 is 2^32 + 1, so 1 is left.
    EXPECT_EQ(Control::endless_sale, 1) << "the low 32 bits of the 64-bit value";
    // A fetched list replaces the authored one of 494 entries as a whole; the two are not merged.
    ASSERT_EQ(Control::listLevelDatas.size(), 2u);
    EXPECT_EQ(Control::listLevelDatas[1].hard, 1);
    ASSERT_EQ(Control::listGiftcodeDatas.size(), 1u);
    ASSERT_EQ(Control::reviveRemotes.size(), 3u);
    EXPECT_EQ(Control::reviveRemotes[0].base_revive_full_slots, 500);
    EXPECT_EQ(Control::monetData, MonetData{}) << "applying fetched values does not choose a profile";
    EXPECT_EQ(control->GetRemoteConfigData("ad_provider_key", "fallback"), "max");
    // The server sent no value for this key. After a successful fetch the service's default is
    // returned, not the "x" passed in.
    EXPECT_EQ(control->GetRemoteConfigData("levelRateData", "x"), "3|8|15") << "the registered default";

    EXPECT_EQ(PlayerPrefs::GetInt("interstitialAds_Interval", 0), 25);
    // The server didn't send this one either: defaults in force after the fetch are cached along
    // with fetched values.
    EXPECT_EQ(PlayerPrefs::GetInt("minLevelShowForceAds", 0), 8);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("taichi_Threshold", 0), 0.01f);
    // The cache key is spelled differently from the server's key, and revive is saved under
    // another name as well. Renaming either side would lose what players have already saved.
    EXPECT_TRUE(PlayerPrefs::HasKey("collection"));
    EXPECT_FALSE(PlayerPrefs::HasKey("colletion"));
    EXPECT_EQ(PlayerPrefs::GetString("reviveDatasJson"), REVIVE3);
    EXPECT_FALSE(PlayerPrefs::HasKey("revive"));
    // These keys are read afresh from each fetch. A run without network falls back to the authored
    // tables or the compiled values for them.
    for (const char* notCached : {"cheat_code", "level_manager", "level_manager_hard", "giftcode", "monet_ads"})
        EXPECT_FALSE(PlayerPrefs::HasKey(notCached)) << notCached;
    EXPECT_EQ(Count("Remote data loaded and ready"), 1);
}

TEST_F(RemoteConfigControlTest, EachFetchOutcomeLogsItsLineAndReappliesTheCacheOnlyOnErrorsAndThrottling) {
    struct Case {
        const char* name;
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* line;
        // One is the load before the fetch. Two means the cache was applied again after the
        // failure.
        int cacheApplications;
    };
    // The failure reason matters only when the status is Failure. Reason Invalid stands for a
    // failure that is neither throttling nor an error, and it doesn't bring the cache back.
    const std::vector<Case> cases = {
        {"throttled", LastFetchStatus::Failure, FetchFailureReason::Throttled, "Fetch throttled until ", 2},
        {"error", LastFetchStatus::Failure, FetchFailureReason::Error, "Fetch failed for unknown reason", 2},
        {"other failure", LastFetchStatus::Failure, FetchFailureReason::Invalid, "Fetch encountered an error.", 1},
        {"pending", LastFetchStatus::Pending, FetchFailureReason::Invalid, "Latest Fetch call still pending.", 1},
        {"success", LastFetchStatus::Success, FetchFailureReason::Invalid, "Fetch completed successfully!", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The logs, the static settings and the saved values outlive a single pass of the loop, so
        // each case has to reset them itself.
        logs.lines.clear();
        Control::ResetToCompiledDefaults();
        // The compiled value is 0, so a cached 1 shows which source is in force at the end.
        PlayerPrefs::SetInt("battle_pass", 1);
        fake = std::make_shared<platform::FakeRemoteConfigService>();
        fake->nextFetchStatus = c.status;
        fake->nextFailureReason = c.reason;
        // Pending also comes with a faulted task, so only the fetch status can tell it from the
        // failures.
        fake->nextTaskState = c.status == LastFetchStatus::Success ? TaskState::Completed : TaskState::Faulted;
        int done = 0;
        Control::SetService(fake);
        auto* go = engine::GameObject::Create("RemoteConfigControl");
        control = go->AddComponent<Control>();
        // Attached before the first step, so the end of the fetch can't be missed. It fires once
        // for every outcome, failures included.
        control->OnFetchDone = [&] { ++done; };
        Step(6);
        EXPECT_EQ(Count(c.line), 1);
        EXPECT_EQ(Count("LoadCachedData 1"), c.cacheApplications);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Control::battle_pass, c.status == LastFetchStatus::Success ? 0 : 1)
            << "the cache is in force unless the server's value (here its default) replaced it";
        EXPECT_EQ(control->IsDataFetched(), c.status == LastFetchStatus::Success);
        // The old control must be gone before the next case creates its own.
        engine::DestroyImmediate(go);
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(RemoteConfigControlTest, AFailedDependencyCheckLeavesEverythingCompiledForTheRun) {
    // The cached 1 is there to be ignored: it differs from the compiled 0 checked below.
    PlayerPrefs::SetInt("battle_pass", 1);
    fake->dependencyStatus = platform::DependencyStatus::UnavailableMissing;
    Boot();
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    // The failed check stops the start-up before defaults are registered, so the service is
    // neither filled nor asked.
    EXPECT_EQ(fake->fetchCount, 0);
    EXPECT_TRUE(fake->defaults.empty());
    EXPECT_EQ(Control::battle_pass, 0) << "no cache either";
    EXPECT_EQ(Control::listLevelDatas.size(), 494u) << "the authored level order still holds";
    // The caller's fallback is returned, since the service has no registered default to offer.
    EXPECT_EQ(control->GetRemoteConfigData("id_Admob_Bidding", "mine"), "mine");
}

TEST_F(RemoteConfigControlTest, ASecondRunWithoutNetworkUsesTheCacheButNotTheUncachedLists) {
    fake->serverValues = {{"interstitialAds_Interval", "25"},
                          {"colletion", R"({"levelUnlock":12})"},
                          {"revive", REVIVE3},
                          {"price_sale", "1"},
                          {"level_manager", R"([{"order":1,"id_level":7}])"},
                          {"giftcode", R"([{"id":1,"giftcode":"WELCOME"}])"}};
    Boot();
    ASSERT_TRUE(control->IsDataFetched());

    // A new service without any server values, so whatever differs from the compiled settings
    // after the restart came from the cache.
    auto offline = std::make_shared<platform::FakeRemoteConfigService>();
    offline->nextTaskState = TaskState::Faulted;
    offline->nextFetchStatus = LastFetchStatus::Failure;
    Restart(offline);
    EXPECT_FALSE(control->IsDataFetched());
    EXPECT_EQ(Control::interstitialAds_Interval, 25);
    EXPECT_EQ(Control::collection.levelUnlock, 12);
    EXPECT_EQ(Control::ABTestingPrice, 1);
    ASSERT_EQ(Control::reviveRemotes.size(), 3u);
    // The list is rebuilt from the text saved under reviveDatasJson.
    EXPECT_EQ(Control::reviveRemotes[1].base_revive_full_slots, 450);
    EXPECT_EQ(Control::listLevelDatas.size(), 494u) << "level orders come from the text asset again";
    // Gift codes are not cached and have no authored table behind them, so nothing is left
    // offline.
    EXPECT_TRUE(Control::listGiftcodeDatas.empty());
}

TEST_F(RemoteConfigControlTest, AValueThatDoesNotReadKeepsThatKeyAndTheRestStillApply) {
    struct Case {
        const char* key;
        const char* text;
    };
    // The rows cover text that is no number, empty text, digits followed by letters, broken JSON,
    // a list where a record belongs, and members of the wrong type, also inside a nested list. An
    // empty level list and an empty monet_ads record parse as JSON but are refused as well, so the
    // 494 levels stay.
    const std::vector<Case> cases = {
        {"interstitialAds_Interval", "abc"},
        {"tournament_active", ""},
        {"tournament_active", "12abc"},
        {"ice_quest", "not json"},
        {"lucky_wheel", "[1,2]"},
        {"boat_race", R"({"levelUnlock":"twenty"})"},
        {"colletion", R"({"schedules":[{"id":1,"start":"soon"}]})"},
        {"level_manager", R"([{"id_level":)"},
        {"level_manager", "[]"},
        {"level_manager_hard", R"([{"id_level":1},7])"},
        {"monet_ads", "{}"},
        {"blendedUserCountry", R"({"countries":"de"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        logs.lines.clear();
        Control::ResetToCompiledDefaults();
        fake = std::make_shared<platform::FakeRemoteConfigService>();
        // Two good values travel with the bad one. They must arrive, whichever key is broken.
        fake->serverValues = {{c.key, c.text}, {"battle_pass", "1"}, {"win_streak_active", "1"}};
        Boot();
        ASSERT_TRUE(control->IsDataFetched());
        EXPECT_EQ(Control::battle_pass, 1);
        EXPECT_EQ(Control::win_streak_active, 1);
        // All the defaults are checked in every case, so a bad value that spills over into another
        // setting is noticed too.
        EXPECT_EQ(Control::interstitialAds_Interval, 20);
        EXPECT_EQ(Control::tournament_active, 18);
        EXPECT_EQ(Control::iceQuest.unlockLevel, 25);
        EXPECT_EQ(Control::luckyWheel.milestones.size(), 3u);
        EXPECT_EQ(Control::boatRace.levelUnlock, 20);
        EXPECT_EQ(Control::collection.levelUnlock, 40);
        EXPECT_EQ(Control::listLevelDatas.size(), 494u);
        EXPECT_EQ(Control::listLevelHardDatas.size(), 250u);
        EXPECT_TRUE(Control::blendedUserCountry.isActive);
        int warnings = 0;
        for (auto& l : logs.lines)
            if (l.text.find(std::string("Remote value of '") + c.key + "'") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, 1);
        engine::DestroyImmediate(control->GetGameObject());
    }
}

TEST_F(RemoteConfigControlTest, SpecialKeysFollowTheirOwnRules) {
    // An empty price on the server keeps the cached one.
    PlayerPrefs::SetInt("price_sale", 1);
    fake->serverValues = {{"price_sale", ""}, {"use_level_hard", "1"}, {"localization", "1"}};
    nLocalization::LocalizationController::InitLocalization();  // English for now
    // Set after the initialisation, so the language stays English until the fetched localization
    // switch brings German back.
    nLocalization::LocalizationController::LastPlayerLanguage = "German";
    Boot();
    EXPECT_EQ(Control::ABTestingPrice, 1);
    EXPECT_EQ(Control::isHardCorePlayer, 1);
    EXPECT_TRUE(Control::IsHardCore());
    // Comparing addresses proves that the accessor hands out the hard list itself and not a copy
    // with the same content.
    EXPECT_EQ(&Control::ListLevelDatas(), &Control::listLevelHardDatas);
    // The marking changed from 0 to 1 during this run, which counts as one switch.
    EXPECT_EQ(AudienceTracks("_switch"), 1);
    EXPECT_EQ(nLocalization::LocalizationController::CurrentLanguage(), "German")
        << "the switch on brings the saved language back";

    // A hard-core marking stands against a fetched 0 once the campaign check has run, without analytics.
    // (Here the marking comes back from the cache of the first run.)
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<Ads::AdsManager>();
    // Marks the campaign check as done. With this set, a fetched 0 can't take the hard-core
    // marking away.
    ads->IsCheckedAdjust = true;
    // Events of the first run are dropped, so the counts below belong to the restart alone.
    analytics->Clear();
    auto next = std::make_shared<platform::FakeRemoteConfigService>();
    next->serverValues = {{"use_level_hard", "0"}};
    Restart(next);
    ASSERT_TRUE(control->IsDataFetched());
    EXPECT_EQ(Control::isHardCorePlayer, 1);
    EXPECT_EQ(AudienceTracks("_switch"), 0);
    // The start event is still sent; only the switch event is missing, because the marking didn't
    // change.
    EXPECT_EQ(AudienceTracks("start"), 1);

    // Without the campaign check the fetched value wins, with a switch event.
    ads->IsCheckedAdjust = false;
    analytics->Clear();
    auto last = std::make_shared<platform::FakeRemoteConfigService>();
    last->serverValues = {{"use_level_hard", "0"}};
    Restart(last);
    EXPECT_EQ(Control::isHardCorePlayer, 0);
    EXPECT_EQ(AudienceTracks("_switch"), 1);
}

TEST_F(RemoteConfigControlTest, RateLevelsAndBiddingIdsAreParsedFromTheirTexts) {
    struct Case {
        const char* rate;
        std::vector<int> levels;
    };
    // One unreadable part spoils the whole text: "3|x|9" gives neither 3 nor 9 but the default 3,
    // 8, 15. An empty part, as in "5||7", does the same. A single number without a separator is a
    // list of one.
    for (const Case& c :
         std::vector<Case>{{"4|6", {4, 6}}, {"3|x|9", {3, 8, 15}}, {"5||7", {3, 8, 15}}, {"12", {12}}}) {
        SCOPED_TRACE(c.rate);
        Control::ResetToCompiledDefaults();
        // The texts are fed through the cache, so they must be saved before Boot. The failed fetch
        // below keeps server values from replacing them.
        PlayerPrefs::SetString("levelRateData", c.rate);
        PlayerPrefs::SetString("id_Admob_Bidding", " unit-a | unit b|unit-c ");
        fake = std::make_shared<platform::FakeRemoteConfigService>();
        fake->nextFetchStatus = LastFetchStatus::Failure;
        Boot();
        EXPECT_EQ(Control::rateLevels, c.levels);
        // Blanks are removed everywhere, not just at the ends: " unit b" becomes "unitb".
        EXPECT_EQ(Control::idsAdmobBidding, (std::vector<std::string>{"unit-a", "unitb", "unit-c"}));
        engine::DestroyImmediate(control->GetGameObject());
    }
}

TEST_F(RemoteConfigControlTest, TheValueListingRedactsTheSecrets) {
    fake->serverValues = {
        {"cheat_code", "s3cret"}, {"giftcode", R"([{"id":1,"giftcode":"FREECOINS"}])"}, {"bid_floor", "3"}};
    Boot();
    // Drops the lines written during start-up, so the checks below look only at what the listing
    // writes.
    logs.lines.clear();
    control->LogAllRemoteValues();
    EXPECT_TRUE(logs.Has(LogLevel::Info, "Remote Config Key: bid_floor, Value: 3"));
    // The key still appears in the listing; just its value is masked.
    EXPECT_TRUE(logs.Has(LogLevel::Info, "Remote Config Key: cheat_code, Value: ***"));
    // The gift code sits inside a JSON text, so each line is searched for the code itself rather
    // than compared with an expected line.
    for (auto& l : logs.lines) {
        EXPECT_EQ(l.text.find("s3cret"), std::string::npos);
        EXPECT_EQ(l.text.find("FREECOINS"), std::string::npos);
    }
}

TEST_F(RemoteConfigControlTest, TheDeveloperSwitchTurnsEveryEventOnInMemory) {
    // A value the switch has to overwrite; otherwise the 40 checked below could simply be the
    // compiled default.
    Control::collection.levelUnlock = -1;
    Control::ActiveAllEvent();
    EXPECT_EQ(Control::battle_pass, 1);
    EXPECT_EQ(Control::screw_collector_active, 1);
    EXPECT_EQ(Control::win_streak_active, 1);
    EXPECT_EQ(Control::endless_sale, 1);
    EXPECT_EQ(Control::collection.levelUnlock, 40);
    // Nothing is written to the saved values, so the switch doesn't carry over into the next run.
    EXPECT_FALSE(PlayerPrefs::HasKey("battle_pass"));
}

// Remote numbers that index tables or enter sums: clamped where they are read,
// and a number that does not fit its field at all makes the text unreadable.
TEST(RemoteRecords, NumbersAreClampedToTheirRangesOrRefused) {
    using nGame::nRemoteConfig::LEVEL_MAX;
    using nGame::nRemoteConfig::LevelData;
    std::string error;
    std::vector<LevelData> levels;
    // The whole int range is accepted as input and then clamped: the smallest int becomes 0, the
    // largest LEVEL_MAX. The list is replaced only when the entire text reads.
    ASSERT_TRUE(
        etc::ParseRecordList(R"([{"id_level": -2147483648, "hard": 1}, {"id_level": 2147483647}])", levels, error))
        << error;
    EXPECT_EQ(levels[0].id_level, 0);
    EXPECT_EQ(levels[1].id_level, LEVEL_MAX);
    // 4294967303 is 2^32 + 7. It fits 64 bits but not the field, so it is refused rather than
    // clamped.
    EXPECT_FALSE(etc::ParseRecordList(R"([{"id_level": 4294967303}])", levels, error)) << "it would wrap onto 7";
    EXPECT_EQ(levels.size(), 2u) << "a refused text leaves the list as it was";
    for (const char* past :
         {R"([{"id_level": 22222222222222222221}])", R"([{"id_level": -3e10}])", R"([{"id_level": 1e400}])"})
        EXPECT_FALSE(etc::ParseRecordList(past, levels, error)) << past << ": a number past 64 bits reads as a double";
    // A fraction of zero is accepted: 12.0 reads as 12.
    ASSERT_TRUE(etc::ParseRecordList(R"([{"id_level": 12.0}])", levels, error)) << error;
    EXPECT_EQ(levels[0].id_level, 12);

    MonetData monet;
    // Negative values are raised to 0 in both members, whether they lie just below it or at the
    // very bottom of the int range.
    ASSERT_TRUE(etc::ParseRecord(R"({"reward_ingamebooster_lv": -2147483648, "inter_cd": -1})", monet, error));
    EXPECT_EQ(monet.reward_ingamebooster_lv, 0);
    EXPECT_EQ(monet.inter_cd, 0);
    // A hundred nested lists stand where a number belongs. The text must be turned down with an
    // ordinary false.
    EXPECT_FALSE(etc::ParseRecord("{\"id\":" + std::string(100, '[') + std::string(100, ']') + "}", monet, error));
}

}  // namespace
