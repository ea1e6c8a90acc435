// The shipped translation sheets: every sheet reads cleanly, every English key
// is translated in every language, and each translation keeps the same
// {n} placeholders as its English text.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/LocalizationTable.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using platform::LocalizationTable;

namespace {

// The values a text shows ({n}); the word forms chosen by a count ({n:one|other}) are each
// language's own, so only the value they follow counts.
std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches "{0}" but not "{0:star|stars}", because the closing brace must follow the digits
    // directly. The result is a multiset: the order of the values is free, as word order differs
    // between languages, but a value shown twice must be shown twice in the translation too.
    static const std::regex slot(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Word-form choices whose count is not among the values the text shows.
std::vector<std::string> ChoicesWithoutTheirCount(const std::string& text) {
    // For "{1:star|stars} of {0}" this returns "{1:star|stars}", since the text never shows {1}.
    // With "{1} {1:star|stars}" the result is empty.
    static const std::regex choice(R"(\{([0-9]+):[^{}]*\})");
    const std::multiset<std::string> shown = Placeholders(text);
    std::vector<std::string> stray;
    // Group 1 holds the digits alone; putting braces around them gives the form in which
    // Placeholders lists its values.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), choice); it != std::sregex_iterator(); ++it)
        if (!shown.count("{" + (*it)[1].str() + "}")) stray.push_back(it->str());
    return stray;
}

// Braces left over once the placeholders are taken out: a typo such as "{0" or "0}".
bool HasStrayBrace(const std::string& text) {
    // Takes out both kinds of slot, plain and with word forms, so that only misplaced braces
    // remain. "{0} of {1" becomes " of {1" and is reported. Doubled braces are reported as well:
    // "{{0}}" leaves "{}" behind.
    static const std::regex slot(R"(\{[0-9]+(:[^{}]*)?\})");
    std::string rest = std::regex_replace(text, slot, "");
    return rest.find_first_of("{}") != std::string::npos;
}

// Loads the real sheets anew before each test, so a fault met while loading shows up in all the
// tests of this fixture.
class ShippedSheets : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Started after the base fixture's own setup and gone when SetUp returns, so it hears
        // little besides Load. The warnings are counted into a member because the capture itself
        // does not live until the test body.
        testsupport::LogCapture log;
        loaded = table.Load();
        loadWarnings = log.Count(engine::LogLevel::Warning);
        // A line of any level counts as a failure, not just a warning. ADD_FAILURE does not stop
        // the test, so all the lines are listed and the body still runs.
        for (const auto& line : log.lines)
            ADD_FAILURE() << "loading the sheets logged: " << line.text;
    }
    LocalizationTable table;
    bool loaded = false;
    int loadWarnings = 0;
};

TEST_F(ShippedSheets, EverySheetParsesWithItsVersionAndNoComplaint) {
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loadWarnings, 0);
    for (const auto& language : LocalizationTable::Languages()) {
        const auto* sheet = table.GetSheet(language);
        // An ASSERT, because the lines below read through the pointer and a missing sheet would
        // crash them.
        ASSERT_NE(sheet, nullptr) << language;
        // The version has to be exactly the current one; a sheet left at another version fails
        // even if all its texts read well.
        EXPECT_EQ(sheet->version, LocalizationTable::SHEET_VERSION) << language;
        EXPECT_FALSE(sheet->texts.empty()) << language;
    }
}

TEST_F(ShippedSheets, EveryEnglishKeyIsTranslatedEverywhereWithTheSamePlaceholders) {
    const auto* english = table.GetSheet("English");
    ASSERT_NE(english, nullptr);
    for (const auto& language : LocalizationTable::Languages()) {
        // The sheet is searched directly. GetText would fall back to English for a missing key and
        // so hide the very gap this test looks for.
        const auto* sheet = table.GetSheet(language);
        ASSERT_NE(sheet, nullptr) << language;
        for (const auto& [key, englishText] : english->texts) {
            EXPECT_FALSE(englishText.empty()) << key;
            EXPECT_FALSE(HasStrayBrace(englishText)) << "English " << key << ": " << englishText;
            auto it = sheet->texts.find(key);
            if (it == sheet->texts.end()) {
                ADD_FAILURE() << language << " lacks '" << key << "'";
                // There is no text to compare, so the remaining checks are left out for this key;
                // the loop goes on and reports every gap in one run.
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << language << " " << key;
            // "{1} of {0}" passes against "{0} of {1}", while a translation that drops {1} or
            // writes {2} in its place fails.
            EXPECT_EQ(Placeholders(it->second), Placeholders(englishText))
                << language << " " << key << ": '" << it->second << "' vs '" << englishText << "'";
            EXPECT_FALSE(HasStrayBrace(it->second)) << language << " " << key << ": " << it->second;
            // Comparing with an empty list, instead of asking whether the result is empty, makes a
            // failure print the offending choices.
            EXPECT_EQ(ChoicesWithoutTheirCount(it->second), std::vector<std::string>{}) << language << " " << key;
        }
        // The loop above finds keys a language lacks; this one finds those it has too many, such
        // as a key renamed or removed in English only.
        for (const auto& [key, text] : sheet->texts)
            EXPECT_TRUE(english->texts.count(key)) << language << " has '" << key << "', which English lacks";
    }
}

TEST_F(ShippedSheets, TheKeysTheGameLooksUpByNameArePresent) {
    // Keys that code builds or names directly; a rename in a sheet would show the raw key.
    const char* keys[] = {"LOADING",
                          "Loading",
                          "UI_d",
                          "UI_h",
                          "UI_m",
                          "UI_s",
                          "UI_FULL_SLOT",
                          "UI_USED_TOOLBOX",
                          "UI_MAGNET_NO_USE",
                          "UI_LOAD_LEVEL_ERROR",
                          "FULL",
                          "FREE",
                          "LOSE_EVENT_X",
                          "FEATURE_Swap Screw_DES",
                          "Coming_Soon",
                          "Unlock_at_Level_X",
                          "UI_NO_ADS_AVAILABLE",
                          "KEEP_PLAYING",
                          "OUT_OF_SPACE",
                          "LOSE_FULL_SLOT",
                          "LOSE_BOMB",
                          "LOSE_SHUTTER",
                          "LOSE_ICE",
                          "CONTINUE?",
                          "TAP_TO_OPEN",
                          "TAP_TO_CLAIM",
                          "TUT_NEWBIE",
                          "UI_WRONG_PROMO_CODE",
                          "UI_USED_PROMO_CODE",
                          "Boat_Race_X",
                          "UI_BOAT_RACE_DES",
                          "UI_BOAT_RACE_LOSE",
                          "COUPON_DES_1",
                          "Finished",
                          "Ready",
                          "X_hour",
                          "X_minute",
                          "TREASURE_HUNT_INTRO",
                          "UI_ICE_QUEST_TARGET",
                          "UI_ICE_QUEST_STEP",
                          "UI_ICE_QUEST_WIN_POINT",
                          "UI_CLAIMED_CHEST",
                          "UI_CHEST_UI_GRAND_PRIZE",
                          "UI_CHEST_MISSION_PURSUIT",
                          "UI_LUCKY_WHEEL_COMPLETED",
                          "UI_LUCKY_WHEEL_WIN_NEED"};
    // Asking for English is enough: the test above already requires every English key in each of
    // the other languages.
    for (const char* key : keys)
        EXPECT_TRUE(table.HasText(key, "English")) << key;
    // The language picker labels each language by its name as a key.
    for (const auto& language : LocalizationTable::Languages())
        EXPECT_TRUE(table.HasText(language, "English")) << language;
}

}  // namespace
