// The SDK logger's level filter and line format, and settings assets loaded by
// the short name of their type.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VexaFixture.h"
#include "engine/Runtime.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/ScriptableSetting.h"
#include "vexa/core/VexaSetting.h"

namespace probe {
// Stands in for a settings asset of the ad layer.
class AdConfigMax : public Vexa::ScriptableSetting<AdConfigMax> {
public:
    std::string fallback;
    // An asset without the key gives an empty fallback, because value() returns its default for an
    // absent key; JSON that is not an object makes it throw.
    void FromJson(const nlohmann::json& j) { fallback = j.value("fallback", ""); }
};
}  // namespace probe
// The short name given here is the one the tests meet again in the asset path
// settings/AdConfigMax.json and in the "Failed to get instance of" line.
VEXA_TYPE_NAME(probe::AdConfigMax, "probe", "AdConfigMax")

namespace {

using Vexa::AdDebugger;
using Vexa::Debugger;
using Vexa::ELogLevel;

class DebuggerTest : public vexatest::VexaFixture {
protected:
    // Writes one line per level, from most to least severe, so the lines that pass a filter form a
    // prefix of e, w, i, s.
    void LogAll() {
        Debugger::LogError("e");
        Debugger::LogWarning("w");
        Debugger::LogInfo("i");
        Debugger::LogSilly("s");
    }
};

TEST_F(DebuggerTest, TheSettingsAssetsLevelDecidesWhatIsWritten) {
    struct Case {
        const char* asset;  // nullptr: no asset
        std::vector<std::string> written;
    };
    // A level lets through itself and the lower numbers: 1 keeps "e" and "w" and drops "i" and
    // "s". The level may be a number or a name, and having no asset gives the same result as
    // "Info".
    const Case cases[] = {
        {nullptr, {"e", "w", "i"}},
        {R"({"logLevel": 0})", {"e"}},
        {R"({"logLevel": 1})", {"e", "w"}},
        {R"({"logLevel": "Info"})", {"e", "w", "i"}},
        {R"({"logLevel": 3})", {"e", "w", "i", "s"}},
    };
    for (const Case& c : cases) {
        engine::Runtime::Reset();  // a fresh run reads its settings again
        // Removes the asset of the previous case; a directory that does not exist yet is no error
        // for remove_all.
        std::filesystem::remove_all(assetDir / "settings");
        if (c.asset) WriteAsset("settings/VexaSetting.json", c.asset);
        // Cleared right before LogAll(), so that Texts() holds the lines of this case alone.
        lines.clear();
        LogAll();
        EXPECT_EQ(Texts(), c.written) << (c.asset ? c.asset : "no asset");
    }
}

TEST_F(DebuggerTest, LinesGoToTheEngineLevelOfTheirKind) {
    WriteAsset("settings/VexaSetting.json", R"({"logLevel": 3})");
    LogAll();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Info);
    // Silly has no engine level of its own and arrives as Info, so the two cannot be told apart by
    // level.
    EXPECT_EQ(lines[3].level, engine::LogLevel::Info);
}

TEST_F(DebuggerTest, ATaggedLineStartsWithItsTagInBracketsEvenWhenTheTagIsEmpty) {
    Debugger::LogInfo("bare");
    // Passing an empty tag is not the same as passing none: the brackets are still written.
    Debugger::LogInfo("empty", "");
    Debugger::LogError("tagged", "Adjust");
    AdDebugger::Log("Already initialized");
    AdDebugger::LogError("Config is null");
    AdDebugger::LogWarning("w");
    // No asset is written here, so the level is Info and this seventh call leaves no line; six are
    // expected.
    AdDebugger::LogSilly("hidden at Info");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"bare", "[] empty", "[Adjust] tagged", "[Ads] Already initialized",
                                                 "[Ads] Config is null", "[Ads] w"}));
}

TEST_F(DebuggerTest, AMissingSettingsAssetIsLookedForOnEveryUse) {
    EXPECT_EQ(probe::AdConfigMax::Instance(), nullptr);
    EXPECT_EQ(probe::AdConfigMax::Instance(), nullptr);
    // Two lines for two calls, so a miss is not remembered. IsExist() below makes the same check
    // without logging.
    EXPECT_EQ(CountLines("Failed to get instance of AdConfigMax"), 2);
    lines.clear();
    EXPECT_FALSE(probe::AdConfigMax::IsExist());
    EXPECT_TRUE(lines.empty());

    // There is no runtime reset before this write: the asset is found as soon as it exists.
    WriteAsset("settings/AdConfigMax.json", R"({"fallback": "unit-1"})");
    EXPECT_TRUE(probe::AdConfigMax::IsExist());
    ASSERT_NE(probe::AdConfigMax::Instance(), nullptr);
    EXPECT_EQ(probe::AdConfigMax::Instance()->fallback, "unit-1");
}

TEST_F(DebuggerTest, ALoadedSettingsAssetStaysCachedForTheRun) {
    WriteAsset("settings/AdConfigMax.json", R"({"fallback": "first"})");
    probe::AdConfigMax* first = probe::AdConfigMax::Instance();
    ASSERT_NE(first, nullptr);
    WriteAsset("settings/AdConfigMax.json", R"({"fallback": "second"})");
    EXPECT_EQ(probe::AdConfigMax::Instance(), first);
    EXPECT_EQ(first->fallback, "first");

    // The reset drops the cached asset, so the next Instance() reads the file again. The pointer
    // in first is not used past this point.
    engine::Runtime::Reset();
    EXPECT_EQ(probe::AdConfigMax::Instance()->fallback, "second");
}

TEST_F(DebuggerTest, AnUnreadableSettingsAssetCountsAsMissing) {
    WriteAsset("settings/VexaSetting.json", "{ not json");
    EXPECT_EQ(Vexa::ScriptableSetting<Vexa::VexaSetting>::Instance(), nullptr);
    EXPECT_EQ(CountLines("Failed to get instance of VexaSetting"), 1);
    lines.clear();
    Debugger::LogInfo("still at Info");
    Debugger::LogSilly("s");
    EXPECT_EQ(CountLines("still at Info"), 1);
    // A substring match would find the s in "still at Info", so the expected 0 relies on
    // CountLines comparing more strictly than that.
    EXPECT_EQ(CountLines("s"), 0);
}

TEST_F(DebuggerTest, TheShippedVexaSettingIsReadable) {
    engine::AssetRoot::Set(SCREW_ASSET_ROOT);
    Vexa::VexaSetting* setting = Vexa::ScriptableSetting<Vexa::VexaSetting>::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->LogLevel(), ELogLevel::Info);
}

}  // namespace
