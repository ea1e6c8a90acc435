// Language choice at start-up and later, labels that follow the language, the
// English fallback per key, and formatting that survives bad templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/GameFixture.h"
#include "game/nGame/nTurboRace/PanelTurboRace.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nLocalization/LocalizedMultipleText.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"
#include "game/nLocalization/TextFormat.h"

using namespace engine;
using namespace nLocalization;

namespace {

// The tests run against the shipped text sheets, which are held in one static table. Some tests
// swap in a small sheet of their own, and the next test must not see it.
class LocalizationTest : public gametest::GameFixture {
protected:
    void TearDown() override {
        // Loads the shipped sheets again, but only after a test that replaced one, because the
        // other tests leave the table as it was.
        if (sheetsChanged) LocalizationController::Table().Load();
        GameFixture::TearDown();
    }
    // A run of the game's start-up on the saved state as it is now.
    void Start(bool remoteSwitchOn = false) { LocalizationController::InitLocalization(remoteSwitchOn); }
    static std::string Saved() { return LocalizationController::UserLanguage().Value(); }

    LocalizedTextMeshPro* MakeLabel(const std::string& key, std::vector<std::string> values = {}) {
        // The key and the values are assigned while the scope is open, so they are in place when
        // the label first fills its text. The text can be read as soon as this function returns,
        // without a frame.
        ConstructionScope scope;
        GameObject* go = GameObject::CreateUI("Label " + key);
        // The localized component writes into the Label on the same object.
        go->AddComponent<Label>();
        auto* l = go->AddComponent<LocalizedTextMeshPro>();
        l->LocalizationKey = key;
        l->insertValues = std::move(values);
        return l;
    }
    static std::string TextOf(const Component* c) { return c->GetComponent<Label>()->Text(); }

    // A test sets this before it loads a sheet, so that TearDown restores the table even if the
    // test stops early.
    bool sheetsChanged = false;
};

TEST_F(LocalizationTest, WithTheRemoteSwitchOffEveryStartIsEnglishAndTheSavedChoiceIsKept) {
    // Nothing has been saved yet, and the setting answers with its default.
    EXPECT_EQ(Saved(), "English");
    LocalizationController::UserLanguage().SetValue("German");
    // Repeated because a start that wrote English into the saved setting would lose the player's
    // choice from the next run on.
    for (int run = 0; run < 3; ++run) {
        Start();
        EXPECT_EQ(LocalizationController::CurrentLanguage(), "English") << run;
        EXPECT_EQ(LocalizationController::GetText("LOADING"), "Loading");
        EXPECT_EQ(Saved(), "German") << run;  // never overwritten by start-up
        // The saved choice is also kept in memory, so it can be restored later in the same run
        // when the remote switch turns out to be on.
        EXPECT_EQ(LocalizationController::LastPlayerLanguage, "German");
    }
}

TEST_F(LocalizationTest, TheSavedLanguageReturnsWhenTheRemoteSwitchIsOn) {
    LocalizationController::UserLanguage().SetValue("German");
    auto* loading = MakeLabel("LOADING");
    Start();
    EXPECT_EQ(TextOf(loading), "Loading");
    // The cached remote value arrives: the remote settings restore the player's language.
    LocalizationController::SelectLanguage(LocalizationController::LastPlayerLanguage);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), "German");
    EXPECT_EQ(TextOf(loading), LocalizationController::Table().GetText("LOADING", "German"));
    // Needed beside the check above, which would also pass if the German text were missing and
    // both sides fell back to English.
    EXPECT_NE(TextOf(loading), "Loading");

    // The player picks French; a fetch that applies the switch again keeps that choice.
    LocalizationController::SelectLanguage("French");
    // Works because choosing French has also updated LastPlayerLanguage. Applying the switch again
    // therefore selects French and not the German from start-up.
    LocalizationController::SelectLanguage(LocalizationController::LastPlayerLanguage);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), "French");
    EXPECT_EQ(Saved(), "French");

    // A start with the switch already known to be on goes straight to the saved language.
    Start(true);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), "French");
}

TEST_F(LocalizationTest, OnlyListedNamesInTheirExactSpellingAreSelected) {
    Start();
    int changes = 0;
    // The listener refers to a local variable, so it is removed by its id before the test ends.
    int id = LocalizationController::AddLanguageChangedListener([&] { ++changes; });
    // Wrong case, an unknown name, an empty name and a trailing space are each ignored: the
    // language stays, no listener is called and nothing is saved.
    for (const char* name : {"german", "GERMAN", "Klingon", "", "English "}) {
        LocalizationController::SelectLanguage(name);
        EXPECT_EQ(LocalizationController::CurrentLanguage(), "English") << name;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(LocalizationController::UserLanguage().HasKey());
    EXPECT_EQ(LocalizationController::ListLanguages(),
              (std::vector<std::string>{"English", "German", "Russian", "Japanese", "French", "Polish", "Spanish",
                                        "Italian"}));
    LocalizationController::SelectLanguage("Japanese");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Saved(), "Japanese");
    LocalizationController::RemoveLanguageChangedListener(id);
}

TEST_F(LocalizationTest, LabelsRefreshOnCreationOnEveryChangeAndOnNewKeysOrValues) {
    Start();
    auto* level = MakeLabel("LEVEL_X", {"12"});
    int localized = 0;
    // Set after the label was made, so the first filling of the text is not counted.
    level->onLocalize = [&] { ++localized; };
    EXPECT_EQ(TextOf(level), "Level 12");

    LocalizationController::SelectLanguage("Italian");
    // The expected text is built from the table, so the test does not repeat the Italian wording.
    EXPECT_EQ(TextOf(level), TextFormat::Format(LocalizationController::Table().GetText("LEVEL_X", "Italian"), {"12"}));
    EXPECT_NE(TextOf(level), "Level 12");
    EXPECT_EQ(localized, 1);
    LocalizationController::SelectLanguage("English");
    level->SetValue("13");
    EXPECT_EQ(TextOf(level), "Level 13");
    // Values beyond those the text uses are ignored.
    level->SetValues({"14", "unused"});
    EXPECT_EQ(TextOf(level), "Level 14");
    level->SetKey("LOADING");
    EXPECT_EQ(TextOf(level), "Loading");
    // One call for each refresh: two language changes, then SetValue, SetValues and SetKey.
    EXPECT_EQ(localized, 5);

    // A destroyed label no longer listens.
    size_t listeners = LocalizationController::Table().ListenerCount();
    // The object goes away during the next step, and its listener with it.
    Destroy(level->GetGameObject());
    Step();
    EXPECT_EQ(LocalizationController::Table().ListenerCount(), listeners - 1);
    // Changing the language once more would call into the destroyed label if it were still
    // registered.
    LocalizationController::SelectLanguage("Polish");
}

TEST_F(LocalizationTest, AMultipleTextWritesEveryActiveLabelBelowIt) {
    Start();
    LocalizedMultipleText* multi = nullptr;
    GameObject *inactive = nullptr, *child = nullptr, *root = nullptr;
    {
        ConstructionScope scope;
        root = GameObject::CreateUI("Button");
        root->AddComponent<Label>();
        child = GameObject::CreateUI("Shadow", root);
        child->AddComponent<Label>();
        inactive = GameObject::CreateUI("Hidden", root);
        inactive->AddComponent<Label>();
        // Switched off while the scope is still open, so the label is already inactive when the
        // texts are first written.
        inactive->SetActive(false);
        multi = root->AddComponent<LocalizedMultipleText>();
        multi->LocalizationKey = "SETTINGS";
    }
    // The component fills the label on its own object as well as the active ones below it.
    EXPECT_EQ(root->GetComponent<Label>()->Text(), "Settings");
    EXPECT_EQ(child->GetComponent<Label>()->Text(), "Settings");
    // The inactive label is passed over and keeps its empty text.
    EXPECT_EQ(inactive->GetComponent<Label>()->Text(), "");
    LocalizationController::SelectLanguage("Russian");
    EXPECT_EQ(child->GetComponent<Label>()->Text(), LocalizationController::Table().GetText("SETTINGS", "Russian"));
}

TEST_F(LocalizationTest, AKeyMissingInALanguageFallsBackToEnglishForThatKeyOnly) {
    Start();
    sheetsChanged = true;
    // This sheet replaces the German one and holds a single text, so each other key is missing in
    // German.
    ASSERT_TRUE(LocalizationController::Table().LoadSheet("German", R"({"version": 1, "LOADING": "Laden"})", "test"));
    LocalizationController::SelectLanguage("German");
    auto* loading = MakeLabel("LOADING");
    auto* settings = MakeLabel("SETTINGS");
    auto* unknown = MakeLabel("NO_SUCH_KEY");
    EXPECT_EQ(TextOf(loading), "Laden");
    // Missing in German, present in English: the English text is shown, while LOADING beside it
    // stays German.
    EXPECT_EQ(TextOf(settings), "Settings");
    // A key found in neither language is shown as it is, which makes the gap visible on screen.
    EXPECT_EQ(TextOf(unknown), "NO_SUCH_KEY");
    // A label made in code before it has a key shows nothing rather than a miss.
    EXPECT_EQ(TextOf(MakeLabel("")), "");
}

// Whatever cannot be read as a placeholder stays in the text unchanged, as does a placeholder
// without a value. Doubled braces become single ones, so "{{0}}" gives "{0}" and takes no value. A
// choice with one empty form, "{0:}", gives nothing.
TEST(TextFormatTest, BadTemplatesNeverThrowAndShowAsWritten) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    };
    for (const auto& c : std::vector<Case>{
             {"Level {0}", {"5"}, "Level 5"},
             {"{1} of {0}", {"10", "3"}, "3 of 10"},
             {"{0}{0}", {"a"}, "aa"},
             {"{0} and {1}", {"a"}, "a and {1}"},  // a missing value
             {"{{0}} is {0}", {"x"}, "{0} is x"},  // escaped braces
             {"a { b", {"x"}, "a { b"},            // stray braces
             {"a } b", {"x"}, "a } b"},
             {"ends with {", {"x"}, "ends with {"},
             {"{0", {"x"}, "{0"},
             {"{x}", {"x"}, "{x}"},
             {"{-1}", {"x"}, "{-1}"},
             {"{99999999999999999999}", {"x"}, "{99999999999999999999}"},
             {"{ 0}", {"x"}, "{ 0}"},
             {"", {"x"}, ""},
             {"{0}", {""}, ""},
             {"Привет, {0}!", {"мир"}, "Привет, мир!"},
             {"{1:a|b}", {"1"}, "{1:a|b}"},  // a choice without its value
             {"{0:a|b", {"1"}, "{0:a|b"},
             {"{0:a{b}", {"1"}, "{0:a{b}"},
             {"{0:}", {"1"}, ""},
         })
        EXPECT_EQ(TextFormat::Format(c.text, c.values), c.expected) << c.text;
}

// English uses the singular for 1 only, French for 0 and 1. Russian goes by the last digits: 21
// ends in 1 and takes the first form, 104 ends in 4 and takes the second, while 11 and 12 are
// exceptions and take the third. Polish keeps its first form for exactly 1, so 21 takes the third
// and 22 the second. "5+" counts as 5.
TEST(TextFormatTest, ACountTakesTheWordFormOfItsLanguage) {
    struct Case {
        const char* language;
        const char* text;
        const char* value;
        const char* expected;
    };
    for (const auto& c : std::vector<Case>{
             {"English", "Win {0} {0:level|levels}", "1", "Win 1 level"},
             {"English", "Win {0} {0:level|levels}", "0", "Win 0 levels"},
             {"English", "Win {0} {0:level|levels}", "21", "Win 21 levels"},
             {"French", "Gagnez {0} {0:niveau|niveaux}", "1", "Gagnez 1 niveau"},
             {"French", "Gagnez {0} {0:niveau|niveaux}", "0", "Gagnez 0 niveau"},
             {"French", "Gagnez {0} {0:niveau|niveaux}", "2", "Gagnez 2 niveaux"},
             {"French", "Série de {0} {0:victoire|victoires}", "5+", "Série de 5+ victoires"},
             {"Spanish", "{0:Falta|Faltan} {0} {0:punto|puntos}", "1", "Falta 1 punto"},
             {"Russian", "+{0} {0:очко|очка|очков}", "1", "+1 очко"},
             {"Russian", "+{0} {0:очко|очка|очков}", "3", "+3 очка"},
             {"Russian", "+{0} {0:очко|очка|очков}", "5", "+5 очков"},
             {"Russian", "+{0} {0:очко|очка|очков}", "11", "+11 очков"},
             {"Russian", "+{0} {0:очко|очка|очков}", "12", "+12 очков"},
             {"Russian", "+{0} {0:очко|очка|очков}", "21", "+21 очко"},
             {"Russian", "+{0} {0:очко|очка|очков}", "104", "+104 очка"},
             {"Polish", "{0} {0:punkt|punkty|punktów}", "1", "1 punkt"},
             {"Polish", "{0} {0:punkt|punkty|punktów}", "22", "22 punkty"},
             {"Polish", "{0} {0:punkt|punkty|punktów}", "21", "21 punktów"},
             {"Polish", "{0} {0:punkt|punkty|punktów}", "13", "13 punktów"},
             {"Japanese", "{0}{0:個}", "1", "1個"},
             {"German", "{0} {0:Münze|Münzen}", "1", "1 Münze"},
             {"Italian", "{0} {0:moneta|monete}", "-1", "-1 moneta"},
             {"Russian", "{0} {0:очко}", "5", "5 очко"},                  // short of forms: the last one
             {"English", "{0} {0:level|levels}", "many", "many levels"},  // no count: the last form
             {"Russian", "{0} {0:очко|очка|очков}", "", " очков"},
             {"Klingon", "{0} {0:level|levels}", "1", "1 level"},  // an unknown language counts as English
         }) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.value);
        // The language is passed in, so these cases do not depend on the one currently selected.
        EXPECT_EQ(TextFormat::Format(c.text, {c.value}, c.language), c.expected);
    }
}

TEST(TextFormatTest, ANumberWithAFractionTakesItsLanguagesDecimalMark) {
    for (const std::string& language : LocalizationController::ListLanguages()) {
        SCOPED_TRACE(language);
        // Of the listed languages, these two write a point and the others a comma.
        const bool point = language == "English" || language == "Japanese";
        EXPECT_EQ(TextFormat::Number(0.5, language), point ? "0.5" : "0,5");
        EXPECT_EQ(TextFormat::Number(1.25, language), point ? "1.25" : "1,25");
        // A whole number is written without a decimal mark or zeros.
        EXPECT_EQ(TextFormat::Number(2.0, language), "2");
        EXPECT_EQ(TextFormat::Number(-0.75, language), point ? "-0.75" : "-0,75");
    }
    // 59 / 3600 is 0.016388..., and zeros in front do not count as significant digits.
    EXPECT_EQ(TextFormat::Number(59.0 / 3600.0, "German"), "0,0163889");  // six significant digits
}

TEST_F(LocalizationTest, NumbersInTextsFollowTheLanguageShown) {
    Start();
    LocalizationController::SelectLanguage("German");
    // NumberText takes no language and uses the one currently selected.
    EXPECT_EQ(LocalizationController::NumberText(0.5), "0,5");
    LocalizationController::SelectLanguage("Japanese");
    EXPECT_EQ(LocalizationController::NumberText(0.5), "0.5");
    LocalizationController::SelectLanguage("French");
    // 1800 seconds are half an hour, which the French text must write with a comma.
    EXPECT_NE(KRV::TurboRace::PanelTurboRace::TutorialText(1800).find("0,5"), std::string::npos)
        << KRV::TurboRace::PanelTurboRace::TutorialText(1800);
}

TEST_F(LocalizationTest, ALabelWithoutValuesShowsBracesUnchanged) {
    Start();
    sheetsChanged = true;
    LocalizationController::Table().LoadSheet("English", R"({"version": 1, "BRACES": "Level {0} {{x}}"})", "test");
    auto* plain = MakeLabel("BRACES");
    // Without values the text is not formatted at all, so even the doubled braces stay as they
    // are.
    EXPECT_EQ(TextOf(plain), "Level {0} {{x}}");
    plain->SetValue("7");
    EXPECT_EQ(TextOf(plain), "Level 7 {x}");
}

TEST_F(LocalizationTest, LabelsAndLookupsChooseTheWordFormOfTheLanguageShown) {
    Start();
    sheetsChanged = true;
    auto& table = LocalizationController::Table();
    table.LoadSheet("English", R"({"version": 1, "WINS": "Win {0} {0:level|levels}"})", "test");
    table.LoadSheet("French", R"({"version": 1, "WINS": "Gagnez {0} {0:niveau|niveaux}"})", "test");
    // The value 0 tells the two languages apart, since English takes the plural for it and French
    // the singular.
    auto* label = MakeLabel("WINS", {"0"});
    EXPECT_EQ(TextOf(label), "Win 0 levels");
    LocalizationController::SelectLanguage("French");
    EXPECT_EQ(TextOf(label), "Gagnez 0 niveau") << "French takes the singular for 0 too";
    label->SetValue("3");
    EXPECT_EQ(TextOf(label), "Gagnez 3 niveaux");
    // A direct lookup with values chooses the word form by the same rule as a label.
    EXPECT_EQ(LocalizationController::GetText("WINS", {"1"}), "Gagnez 1 niveau");
    LocalizationController::SelectLanguage("English");
    EXPECT_EQ(LocalizationController::GetText("WINS", {"1"}), "Win 1 level");
}

// The formatter quietly uses the last form when a text has too few, so a translation that lacks
// one would only show up as wrong grammar. This test finds such texts in the shipped sheets.
TEST_F(LocalizationTest, EveryShippedWordChoiceHasTheFormsItsLanguageNeeds) {
    Start();
    // Matches a placeholder with a colon, such as {0:level|levels}, and captures the part with the
    // forms. Plain placeholders like {0} do not match.
    static const std::regex choice(R"(\{[0-9]+:([^{}]*)\})");
    for (const auto& language : LocalizationController::ListLanguages()) {
        const auto* sheet = LocalizationController::Table().GetSheet(language);
        // Stops the test here on a missing sheet, because the loop below reads through the
        // pointer.
        ASSERT_NE(sheet, nullptr) << language;
        for (const auto& [key, text] : sheet->texts)
            for (auto it = std::sregex_iterator(text.begin(), text.end(), choice); it != std::sregex_iterator(); ++it) {
                const std::string forms = (*it)[1].str();
                // Forms are separated by bars, so there is one more form than bars: "level|levels"
                // has one bar and two forms.
                EXPECT_EQ(std::count(forms.begin(), forms.end(), '|') + 1, TextFormat::PluralForms(language))
                    << language << " " << key << ": " << it->str();
            }
    }
}

}  // namespace
