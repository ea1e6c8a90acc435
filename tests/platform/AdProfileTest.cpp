/*
 * Checks how an ad profile is read from JSON and what happens when parts of it are missing or
 * wrong. Loading by path always yields a usable profile and reports a fallback in the log, while
 * parsing a text collects its complaints in a list. The built-in profile is the base in both
 * cases: whatever the JSON leaves out or gets wrong keeps its value. Units are layered on top of
 * the profile's own defaults, so a unit states only what differs.
 */
#include <gtest/gtest.h>

#include "platform/AdProfile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// The level separates the two situations: no path or no file is an ordinary setup and logs at
// Info, while a file that exists but cannot be used logs a Warning.
TEST(AdProfileFile, MissingOrBrokenFilesFallBackToTheBuiltInProfileWithOneLine) {
    testsupport::TempDir dir;
    // Cut off in the middle, so it fails as JSON. The list in the next file is valid JSON of the
    // wrong kind and needs its own message.
    dir.Write("broken.json", "{\"default\": {\"fill\": ");
    dir.Write("list.json", "[1, 2]");
    struct Case {
        std::string path;
        engine::LogLevel level;
        std::string says;
    };
    std::vector<Case> cases = {{dir / "absent.json", engine::LogLevel::Info, "not found"},
                               {dir / "broken.json", engine::LogLevel::Warning, "unreadable"},
                               {dir / "list.json", engine::LogLevel::Warning, "not a JSON object"},
                               {"", engine::LogLevel::Info, "none given"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Created anew for each case, so the count of one line covers this load alone.
        testsupport::LogCapture log;
        AdProfile p = AdProfile::Load(c.path);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, c.level);
        EXPECT_NE(log.lines[0].text.find(c.says), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find("built-in profile"), std::string::npos);
        EXPECT_DOUBLE_EQ(p.defaults.fill, AdProfile::Default().defaults.fill);
        EXPECT_TRUE(p.units.empty());
    }
    // The built-in profile fills most loads within seconds and pays something.
    AdProfile d = AdProfile::Default();
    // These are bounds rather than exact values, so the built-in numbers can be tuned without
    // touching the test as long as ads still mostly load, quickly and for some revenue.
    EXPECT_GT(d.defaults.fill, 0.5);
    EXPECT_GT(d.defaults.ecpm.min, 0.0);
    EXPECT_LE(d.defaults.latency.max, 5.0);
    EXPECT_GT(d.rewarded.countdown, 0.0);
    EXPECT_EQ(d.clock, AdClock::Wall);
}

TEST(AdProfileFile, AFullProfileIsReadAndUnitsNameOnlyWhatDiffers) {
    testsupport::TempDir dir;
    // Ranges may be written as a pair or as a single number. The ecpm of 1.5 becomes a range with
    // both ends at 1.5, while the latency pair gives 0.2 to 0.4.
    dir.Write("ad-profile.json", R"({
        "version": 1,
        "clock": "game",
        "initLatency": 2,
        "default": {"fill": 0.75, "latency": [0.2, 0.4], "ecpm": 1.5, "displayFailure": 0.1,
                    "expiry": 3600, "network": "Desk Ads"},
        "units": {"inter-floor-3": {"floor": 3, "ecpm": [2, 6]}},
        "interstitial": {"countdown": 3, "closeDuringCountdown": true},
        "rewarded": {"countdown": 10},
        "banner": {"height": 168}
    })");
    testsupport::LogCapture log;
    AdProfile p = AdProfile::Load(dir / "ad-profile.json");
    // A complete and valid file is read without a word in the log.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(p.clock, AdClock::Game);
    EXPECT_DOUBLE_EQ(p.initLatency, 2.0);
    EXPECT_DOUBLE_EQ(p.defaults.fill, 0.75);
    EXPECT_DOUBLE_EQ(p.defaults.latency.min, 0.2);
    EXPECT_DOUBLE_EQ(p.defaults.latency.max, 0.4);
    EXPECT_DOUBLE_EQ(p.defaults.ecpm.min, 1.5);
    EXPECT_DOUBLE_EQ(p.defaults.ecpm.max, 1.5);
    EXPECT_DOUBLE_EQ(p.defaults.displayFailure, 0.1);
    EXPECT_DOUBLE_EQ(p.defaults.expiry, 3600);
    // The unit names only floor and ecpm; its fill of 0.75 and its network come from the file's
    // default block, not from the built-in profile.
    const AdUnitProfile& floor = p.For("inter-floor-3");
    EXPECT_DOUBLE_EQ(floor.floor, 3.0);
    EXPECT_DOUBLE_EQ(floor.ecpm.max, 6.0);
    EXPECT_DOUBLE_EQ(floor.fill, 0.75) << "inherited from the default";
    EXPECT_EQ(floor.network, "Desk Ads");
    // Compares addresses: an unknown unit gets the profile's own defaults object and not a copy,
    // so the reference lives only as long as the profile.
    EXPECT_EQ(&p.For("anything-else"), &p.defaults);
    EXPECT_DOUBLE_EQ(p.interstitial.countdown, 3.0);
    EXPECT_TRUE(p.interstitial.closeDuringCountdown);
    EXPECT_DOUBLE_EQ(p.rewarded.countdown, 10.0);
    EXPECT_TRUE(p.rewarded.closeDuringCountdown) << "kept from the built-in rules";
    EXPECT_DOUBLE_EQ(p.bannerHeight, 168.0);
}

// One bad value neither fails the parse nor affects its neighbours. It keeps its default and gives
// exactly one warning with the dotted path of the field, such as units.u.displayFailure.
TEST(AdProfileFile, BadValuesKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The cases cover numbers out of range, wrong types, a reversed range and an empty name. An
    // unknown version is also only a warning, and the rest is still read.
    const Case cases[] = {
        {R"({"default": {"fill": 1.5}})", "'default.fill'"},
        {R"({"default": {"fill": "high"}})", "'default.fill'"},
        {R"({"default": {"latency": [3, 1]}})", "'default.latency'"},
        {R"({"default": {"ecpm": -1}})", "'default.ecpm'"},
        {R"({"default": {"network": ""}})", "'default.network'"},
        {R"({"units": {"u": {"displayFailure": 2}}})", "'units.u.displayFailure'"},
        {R"({"units": {"u": 3}})", "'units.u'"},
        {R"({"units": []})", "'units'"},
        {R"({"clock": "sometimes"})", "'clock'"},
        {R"({"rewarded": {"closeDuringCountdown": 1}})", "'rewarded.closeDuringCountdown'"},
        {R"({"banner": {"height": 0}})", "'banner.height'"},
        {R"({"version": 2})", "'version'"},
    };
    const AdProfile d = AdProfile::Default();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> warnings;
        auto p = AdProfile::Parse(c.json, nullptr, &warnings);
        ASSERT_TRUE(p.has_value());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
        EXPECT_DOUBLE_EQ(p->defaults.fill, d.defaults.fill);
        EXPECT_DOUBLE_EQ(p->defaults.latency.max, d.defaults.latency.max);
        EXPECT_DOUBLE_EQ(p->defaults.ecpm.min, d.defaults.ecpm.min);
        EXPECT_EQ(p->defaults.network, d.defaults.network);
        EXPECT_EQ(p->clock, d.clock);
        EXPECT_EQ(p->rewarded.closeDuringCountdown, d.rewarded.closeDuringCountdown);
        EXPECT_DOUBLE_EQ(p->bannerHeight, d.bannerHeight);
        // Only two cases mention the unit u. With a bad displayFailure, with a bad entry or with
        // no entry at all, the lookup must end at the same default.
        EXPECT_DOUBLE_EQ(p->For("u").displayFailure, d.defaults.displayFailure);
    }
}

}  // namespace
