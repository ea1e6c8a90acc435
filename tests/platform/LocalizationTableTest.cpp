/*
 * Fills a translation table from JSON strings or from a folder, then checks what lookups return,
 * whom a change of language reaches and what gets logged. The fixture gives each test a small
 * English sheet and a German one with fewer keys, so that the fallback from the chosen language to
 * English, and then to the key itself, can be seen. The folder tests build a second table and
 * point the asset root at a temporary folder while it loads. Bad data shows up as log lines and
 * fallbacks, not as exceptions, which is why many tests capture the log.
 */
#include "platform/LocalizationTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using platform::LocalizationTable;
using testsupport::LogCapture;

namespace {

class LocalizationTableTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(table.LoadSheet("English",
                                    R"({"version": 1, "PLAY": "Play", "LEVEL_X": "Level {0}", "ONLY_EN": "English only",
                                        "BRACES": "{0} of {1} {{not a slot}}"})",
                                    "English test sheet"));
        // German leaves out ONLY_EN and BRACES, so looking those up while German is current goes
        // through the English fallback.
        ASSERT_TRUE(table.LoadSheet("German", R"({"version": 1, "PLAY": "Spielen", "LEVEL_X": "Level {0}"})",
                                    "German test sheet"));
    }
    LocalizationTable table;
};

TEST_F(LocalizationTableTest, SwitchingLanguageAnnouncesOnceToEachListenerInOrder) {
    std::vector<std::string> heard;
    // The listeners look a text up while they are being called. Hearing "Spielen" shows that the
    // new language is in force before the announcement starts.
    table.AddListener([&] { heard.push_back("a:" + table.GetText("PLAY")); });
    table.AddListener([&] { heard.push_back("b:" + table.GetText("PLAY")); });
    table.AddListener([&] { heard.push_back("c:" + table.CurrentLanguage()); });

    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_TRUE(table.SetCurrentLanguage("German"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Spielen", "b:Spielen", "c:German"}));

    heard.clear();
    EXPECT_TRUE(table.SetCurrentLanguage("German"));
    EXPECT_TRUE(heard.empty()) << "the language already in force is no change";
}

TEST_F(LocalizationTableTest, AnUnlistedLanguageNameChangesNothing) {
    int calls = 0;
    table.AddListener([&] { ++calls; });
    // Names are compared exactly: another case, a trailing space or the language's own name for
    // itself is refused.
    for (const char* name : {"german", "GERMAN", "Klingon", "", "English ", "Deutsch"}) {
        EXPECT_FALSE(table.SetCurrentLanguage(name)) << name;
        EXPECT_EQ(table.CurrentLanguage(), "English") << name;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(table.GetText("PLAY"), "Play");
}

TEST_F(LocalizationTableTest, ListenersMayRemoveThemselvesOrOthersDuringTheAnnouncement) {
    std::vector<std::string> heard;
    int second = 0;
    // Both ids are captured by reference because neither is known yet when this lambda is made.
    // They are set by the time the language changes, which is when the lambda first runs.
    int first = table.AddListener([&] {
        heard.push_back("first");
        table.RemoveListener(first);   // itself
        table.RemoveListener(second);  // a later one: must not be called now
    });
    second = table.AddListener([&] { heard.push_back("second"); });
    table.AddListener([&] {
        // This listener stays registered and adds another one on each call, so every further
        // change of language would make the list longer.
        heard.push_back("third");
        table.AddListener([&] { heard.push_back("added"); });
    });

    table.SetCurrentLanguage("German");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    // Three were registered, two removed and one added during the announcement.
    EXPECT_EQ(table.ListenerCount(), 2u);

    heard.clear();
    table.SetCurrentLanguage("English");
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "added"})) << "a listener added mid-way hears the next change";
}

TEST_F(LocalizationTableTest, AFailingListenerDoesNotKeepTheOthersInTheOldLanguage) {
    // Tells the fixture that one fault is coming. The exception is caught and recorded as a fault,
    // and the listener registered after the broken one still gets its call.
    ExpectFaults(1);
    std::string after;
    table.AddListener([] { throw std::runtime_error("broken label"); });
    table.AddListener([&] { after = table.GetText("PLAY"); });
    table.SetCurrentLanguage("German");
    EXPECT_EQ(after, "Spielen");
    EXPECT_EQ(Faults().size(), 1u);
}

TEST_F(LocalizationTableTest, MissingKeysFallBackToEnglishThenToTheKeyWarningOncePerKey) {
    // The switch happens before the capture starts, so the capture counts only what the lookups
    // log.
    table.SetCurrentLanguage("German");
    LogCapture log;
    struct Case {
        const char* key;
        const char* expected;
    };
    // Three rounds look up two missing keys each: six lookups that fall back, but just two
    // warnings. A key found in English and a key found nowhere get different messages.
    for (int round = 0; round < 3; ++round) {
        for (Case c : {Case{"PLAY", "Spielen"}, Case{"ONLY_EN", "English only"}, Case{"NOWHERE", "NOWHERE"}}) {
            EXPECT_EQ(table.GetText(c.key), c.expected) << c.key;
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "one line per missing key, not per lookup";
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no German text for 'ONLY_EN'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no text for 'NOWHERE'"));

    // A language without any sheet reads English throughout.
    table.SetCurrentLanguage("Japanese");
    EXPECT_EQ(table.GetText("PLAY"), "Play");
    // An unset key shows nothing and is not worth a warning.
    int before = log.Count(engine::LogLevel::Warning);
    EXPECT_EQ(table.GetText(""), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), before);
}

TEST_F(LocalizationTableTest, AnEmptyTranslationCountsAsMissing) {
    ASSERT_TRUE(table.LoadSheet("Polish", R"({"version": 1, "PLAY": ""})", "Polish test sheet"));
    EXPECT_FALSE(table.HasText("PLAY", "Polish"));
    // An empty text would leave a blank label, so the lookup goes on to English just as if the key
    // were absent.
    EXPECT_EQ(table.GetText("PLAY", "Polish"), "Play");
}

TEST_F(LocalizationTableTest, PlaceholdersAndBracesComeBackUntouched) {
    // GetText fills in nothing: slots and doubled braces come back as they stand in the sheet.
    EXPECT_EQ(table.GetText("LEVEL_X"), "Level {0}");
    EXPECT_EQ(table.GetText("BRACES"), "{0} of {1} {{not a slot}}");
    table.SetCurrentLanguage("German");
    EXPECT_EQ(table.GetText("LEVEL_X"), "Level {0}");
    EXPECT_EQ(table.GetText("BRACES"), "{0} of {1} {{not a slot}}") << "through the English fallback as well";
}

TEST_F(LocalizationTableTest, MalformedSheetsAreLoggedAndTheRestStillReads) {
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
        const char* logged;
    };
    // A sheet is refused as a whole only if it does not parse or is not an object. With the other
    // faults it is accepted, and at most the bad entry is lost. The table is shared by all the
    // cases, so the refused ones come first, while French is still empty; after an accepted sheet,
    // "Play" could no longer be expected for them.
    const Case cases[] = {
        {"not JSON", R"({"version": 1, "PLAY": "Jouer",)", false, "cannot parse"},
        {"not an object", R"(["PLAY", "Jouer"])", false, "not an object"},
        {"a value that is no text", R"({"version": 1, "PLAY": "Jouer", "LEVEL_X": 3})", true,
         "'LEVEL_X' is not a text"},
        {"no version", R"({"PLAY": "Jouer"})", true, "no \"version\""},
        {"a newer version", R"({"version": 7, "PLAY": "Jouer"})", true, "newer"},
        {"an empty key", R"({"version": 1, "": "x", "PLAY": "Jouer"})", true, "empty key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(table.LoadSheet("French", c.text, "French.json"), c.accepted);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.logged));
        EXPECT_EQ(table.GetText("PLAY", "French"), c.accepted ? "Jouer" : "Play");
        // No case gives French a usable LEVEL_X: it is absent or a number, so English answers each
        // time.
        EXPECT_EQ(table.GetText("LEVEL_X", "French"), "Level {0}");
        EXPECT_EQ(table.GetText("PLAY", "German"), "Spielen") << "other sheets are untouched";
    }
    // This sheet would be accepted for a listed language; the name alone gets it refused.
    EXPECT_FALSE(table.LoadSheet("Klingon", R"({"version": 1})", "Klingon.json")) << "only the game's languages";
}

TEST_F(LocalizationTableTest, LoadReadsEveryLanguageFromTheFolderAndSurvivesBadFiles) {
    testsupport::TempDir dir;
    dir.Write("sheets/English.json", R"({"version": 1, "PLAY": "Play", "SHOP": "Shop"})");
    dir.Write("sheets/German.json", R"({"version": 1, "PLAY": "Spielen", "SHOP": )");  // cut short
    dir.Write("sheets/Russian.json", R"({"version": 1, "PLAY": "Играть", "SHOP": null})");
    dir.Write("sheets/Japanese.json", R"({"version": 1, "PLAY": "プレイ", "SHOP": "ショップ"})");
    // The asset root is shared by the whole process. It is put back right after Load, before the
    // checks, and the lookups below work from the texts already in memory.
    std::string oldRoot = engine::AssetRoot::Get();
    engine::AssetRoot::Set(dir.Str());

    LocalizationTable fromFiles("sheets");
    LogCapture log;
    bool loaded = fromFiles.Load();
    engine::AssetRoot::Set(oldRoot);

    // Load succeeds although one sheet is broken and others are missing. What it cannot do without
    // is English, as the last test shows.
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(fromFiles.IsLoaded());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "sheets/German.json"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "'SHOP' is not a text"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "sheets/French.json")) << "a missing sheet is reported";
    // The German file is cut short after PLAY, yet PLAY is lost too: a file that does not parse
    // gives no texts at all, and GetSheet returns null for it.
    EXPECT_EQ(fromFiles.GetText("PLAY", "German"), "Play");
    EXPECT_EQ(fromFiles.GetText("PLAY", "Russian"), "Играть");
    // Only the null entry is dropped from the Russian sheet; PLAY beside it was kept.
    EXPECT_EQ(fromFiles.GetText("SHOP", "Russian"), "Shop");
    EXPECT_EQ(fromFiles.GetText("SHOP", "Japanese"), "ショップ");
    EXPECT_EQ(fromFiles.GetText("SHOP", "Italian"), "Shop");
    ASSERT_NE(fromFiles.GetSheet("Japanese"), nullptr);
    EXPECT_EQ(fromFiles.GetSheet("Japanese")->version, 1);
    EXPECT_EQ(fromFiles.GetSheet("German"), nullptr);
}

TEST_F(LocalizationTableTest, FeatureFoldersAddTheirTextsAfterTheMainSheetsAndNeverOverrideThem) {
    testsupport::TempDir dir;
    dir.Write("sheets/English.json", R"({"version": 1, "PLAY": "Play"})");
    dir.Write("sheets/German.json", R"({"version": 1, "PLAY": "Spielen"})");
    // PLAY clashes with the main sheet here, and RACE clashes with this file in the wheel folder
    // below. The text read first stays in both cases, and the later one is logged with its file
    // and key.
    dir.Write("sheets/race/English.json", R"({"version": 1, "RACE": "Race", "PLAY": "Go"})");
    dir.Write("sheets/race/German.json", R"({"version": 1, "RACE": "Rennen"})");
    dir.Write("sheets/wheel/English.json", R"({"version": 1, "RACE": "Spin", "WHEEL": "Wheel"})");
    dir.Write("sheets/wheel/German.json", R"({"version": 1, "WHEEL": )");  // cut short
    std::string oldRoot = engine::AssetRoot::Get();
    engine::AssetRoot::Set(dir.Str());
    LocalizationTable fromFiles("sheets");
    LogCapture log;
    // A broken feature sheet does not make Load fail, just as a broken main sheet other than
    // English does not.
    EXPECT_TRUE(fromFiles.Load());
    engine::AssetRoot::Set(oldRoot);

    EXPECT_EQ(fromFiles.GetText("PLAY", "English"), "Play") << "a feature never overrides a main text";
    EXPECT_EQ(fromFiles.GetText("RACE", "English"), "Race") << "folders are read in name order, the first wins";
    EXPECT_EQ(fromFiles.GetText("RACE", "German"), "Rennen");
    // The English text comes from the same feature folder, whose English sheet is read even though
    // the German one beside it is broken.
    EXPECT_EQ(fromFiles.GetText("WHEEL", "German"), "Wheel") << "a broken feature sheet falls back to English";
    EXPECT_EQ(fromFiles.GetText("PLAY", "German"), "Spielen") << "a broken feature sheet leaves the main one";
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "sheets/race/English.json defines 'PLAY' again"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "sheets/wheel/English.json defines 'RACE' again"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "sheets/wheel/German.json"));
}

TEST_F(LocalizationTableTest, WithoutAnEnglishSheetLoadSaysSoAndKeysShowAsThemselves) {
    testsupport::TempDir dir;
    dir.Write("sheets/German.json", R"({"version": 1, "PLAY": "Spielen"})");
    std::string oldRoot = engine::AssetRoot::Get();
    engine::AssetRoot::Set(dir.Str());
    LocalizationTable fromFiles("sheets");
    LogCapture log;
    bool loaded = fromFiles.Load();
    engine::AssetRoot::Set(oldRoot);

    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no English texts"));
    // Without a language argument the current one is used, which is English here. It has no texts,
    // so the key itself comes back, while German, asked for by name, still answers from its own
    // sheet.
    EXPECT_EQ(fromFiles.GetText("PLAY"), "PLAY");
    EXPECT_EQ(fromFiles.GetText("PLAY", "German"), "Spielen");
}

}  // namespace
