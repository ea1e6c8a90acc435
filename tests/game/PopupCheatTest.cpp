// The developer panel on the booted game: the password, and each tab's rows
// pressed through the pointer as a tester would, checked on the real features.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeveloperPanelFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "platform/Attribution.h"
#include "vexa/adjust/AdjustConfig.h"

namespace {
using namespace gametest;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nUI::nPopup::PopupCheat;

class PopupCheatTest : public DeveloperPanelFixture {
protected:
    // These three are static and would leak into the next test. The observer goes first because it
    // may hold a reference to a local of the test body, which is already destroyed here; a popup
    // reported during the base teardown would then write into a dead vector.
    void TearDown() override {
        nUI::PopupManager::SetObserver({});
        nGame::nController::LevelManager::isSpecialInPlay.reset();
        Ads::CheckLocationManager::LocationCode.clear();
        DeveloperPanelFixture::TearDown();
    }
    // Holds the last text shown, not whether one was shown just now. Tests that need to know show
    // "-" first and look for a change.
    static std::string Toast() { return ::GameManager::LastText(); }
    // Gathers the log rows in the order the component search returns them; the diagnostics test
    // relies on that order by indexing into the result.
    static std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        for (auto* log : Panel()->GetGameObject()->GetComponentsInChildren<nUI::nPopup::UICheatLog>())
            out.push_back(log->txt->Text());
        return out;
    }
};

// Walks 2 remote values, 3 settings and 3 typed texts, 18 combinations in all, and expects the
// panel to open only on an exact match with a password that is not empty.
TEST_F(PopupCheatTest, OnlyTheExpectedPasswordUnlocksAndTheFallbackStandsInForAnEmptyRemoteOne) {
    BootHome();
    struct Setting {
        const char* what;
        bool set;
        const char* value;
    };
    for (const char* remote : {"", "r3mote"})
        for (Setting setting :
             {Setting{"default", false, ""}, Setting{"empty", true, ""}, Setting{"other", true, "s3cret"}})
            for (const char* typed : {"right", "wrong", "empty"}) {
                SCOPED_TRACE(std::string("remote '") + remote + "', setting " + setting.what + ", typed " + typed);
                Unlock(false);
                // Without this reset, the "default" setting of the second remote round would still
                // see the override left by the first one.
                platform::Settings::ResetForTests();
                if (setting.set) platform::Settings::Override(PopupCheat::PASSWORD_SETTING, setting.value);
                RemoteConfigControl::cheatCode = remote;
                // A remote password that is not empty wins. Otherwise a setting that is present
                // counts, even when empty, and the built-in one applies only when there is no
                // setting at all.
                const std::string expected = *remote ? remote : setting.set ? setting.value : "quillbarrow";
                const std::string text = std::string(typed) == "right"   ? expected
                                         : std::string(typed) == "wrong" ? "nope"
                                                                         : "";
                // An empty expected password locks the panel for good: with no remote value and
                // the setting overridden to "", even the "right" text, itself empty, must be
                // refused.
                const bool opens = !expected.empty() && text == expected;
                nUI::PopupManager::ShowPopupCheat();
                Step();
                ASSERT_TRUE(PanelShown());
                EXPECT_FALSE(Panel()->cheatObj->ActiveSelf());
                ::GameManager::ShowText("-", true);
                Panel()->password_input->SetText(text);
                Press(Panel()
                          ->password_input->GetGameObject()
                          ->GetComponentsInChildren<lib::qvm::UIButton>()[0]
                          ->GetGameObject());
                EXPECT_EQ(::GameManager::isCheatActivated, opens);
                EXPECT_EQ(GameLog::IsEnableLog, opens);
                EXPECT_EQ(Panel()->cheatObj->ActiveSelf(), opens);
                // A surviving "-" means no message replaced the marker shown before the press, so
                // success has to be silent.
                EXPECT_EQ(Toast(), opens ? "-" : "Wrong Password");
                EXPECT_EQ(RemoteConfigControl::cheatCode, remote) << "the fallback is never written into it";
                Panel()->HHide();
                Step(30);
            }
}

TEST_F(PopupCheatTest, TheLevelRowsJumpOnlyForAWholeLevelNumber) {
    BootHome();
    struct Case {
        const char* title;
        const char* text;
        bool jumps;
    };
    // The whole text must be a number of at least 1, so "12 " with its trailing space is refused
    // just like "x".
    for (Case c : {Case{"Level:", "x", false}, Case{"Level:", "0", false}, Case{"Level:", "12 ", false},
                   Case{"Level:", "12", true}}) {
        SCOPED_TRACE(std::string(c.title) + " '" + c.text + "'");
        OpenUnlocked();
        const int before = PersistentData::PlayingLevel().Value();
        Submit(c.title, c.text);
        // The row takes levels counted from 1 while PlayingLevel counts from 0, so typing 12
        // stores 11.
        EXPECT_EQ(PersistentData::PlayingLevel().Value(), c.jumps ? 11 : before);
        // A jump closes the panel and a refusal leaves it open, which is why the next line hides
        // it only in the second case.
        EXPECT_EQ(PanelShown(), !c.jumps);
        if (PanelShown()) Panel()->HHide();
        Step(60);
    }
}

TEST_F(PopupCheatTest, CheckLevelsTakesTheFirstTwoPiecesAndRefusesABackwardRange) {
    BootHome();
    struct Case {
        const char* text;
        int first, last;  // 1-based levels played, 0: none
    };
    // Only the first two pieces count, so 3-7-9 plays 3 to 7. A backward range, a single number
    // and a piece that is not a number are all refused.
    for (Case c : {Case{"3-7", 3, 7}, Case{"3-7-9", 3, 7}, Case{"7-3", 0, 0}, Case{"3", 0, 0}, Case{"a-4", 0, 0}}) {
        SCOPED_TRACE(c.text);
        // 40 lies outside every range used here, so a refused row is recognised by the level still
        // being 40.
        PersistentData::PlayingLevel().SetValue(40);
        OpenUnlocked();
        ::GameManager::ShowText("-", true);
        Submit("Check Level from:", c.text);
        if (c.first == 0) {
            EXPECT_EQ(PersistentData::PlayingLevel().Value(), 40);
            EXPECT_NE(Toast(), "-");
            Panel()->HHide();
            continue;
        }
        // The walk starts at once and steps a level every quarter second.
        EXPECT_GE(PersistentData::PlayingLevel().Value(), c.first - 1);
        // The bounds leave room for one step already taken while the row was being pressed: for
        // 3-7 the stored level may be 2 or 3.
        EXPECT_LE(PersistentData::PlayingLevel().Value(), c.first);
        StepUntil([&] { return PersistentData::PlayingLevel().Value() == c.last - 1; }, 5);
        // Keeps stepping after the target is reached, so a walk that failed to stop at 6 for 3-7
        // would be caught going past it.
        Step(120);
        EXPECT_EQ(PersistentData::PlayingLevel().Value(), c.last - 1) << "and no further";
    }
}

TEST_F(PopupCheatTest, GrantRowsGoThroughTheirFeatures) {
    BootHome();
    OpenUnlocked();
    // Starting amounts are read instead of assumed, so the checks measure only what each row adds.
    const int coins = Coins(), hammers = PersistentData::CountBoosterHammer().Value(),
              drills = PersistentData::CountBoosterDrill().Value(),
              stars = PersistentData::CollectionStarCollected().Value();
    Submit("Coin");
    EXPECT_EQ(Coins(), coins + 10000);
    Submit("Booster");
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), hammers + 10);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), drills + 10);
    Submit("500 Star Collection");
    EXPECT_EQ(PersistentData::CollectionStarCollected().Value(), stars + 500);

    // Cleared first so that the 1 below can only come from the row.
    RemoteConfigControl::battle_pass = 0;
    Submit("Active All Events");
    EXPECT_EQ(RemoteConfigControl::battle_pass, 1);
    // The rest only reach their tools; none of them may fault or close the panel.
    for (const char* title : {"Check Level Screw Remaining", "Ads Debugger", "Test Notification", "Ads Visualize"}) {
        SCOPED_TRACE(title);
        // Reopened for every title, so each row is pressed on an open panel whatever the previous
        // tool did to the screen.
        OpenUnlocked();
        Submit(title);
        Step(5);
    }
}

TEST_F(PopupCheatTest, WinShowsTheSpecialWinPopupOnASpecialLevel) {
    BootHome();
    std::vector<std::string> opened;
    // Records popup names in the order they open. It holds a reference to the local list, so it
    // must not outlive this test; TearDown removes it.
    nUI::PopupManager::SetObserver([&](const std::string& popup, int) { opened.push_back(popup); });
    for (bool special : {false, true}) {
        SCOPED_TRACE(special ? "special" : "normal");
        nGame::nController::LevelManager::isSpecialInPlay = special;
        OpenUnlocked();
        // Cleared after the panel is open, so that front() below is the first popup caused by Win
        // and not one reported while opening the panel.
        opened.clear();
        Submit("Win");
        EXPECT_FALSE(PanelShown());
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.front(), special ? "win_special" : "win");
        Step(60);
    }
}

TEST_F(PopupCheatTest, EachCardPackOptionQueuesItsPack) {
    BootHome();
    using nGame::nConfig::TypeReward;
    auto* data = KRV::Collection::CollectionManager::DataHandler();
    ASSERT_NE(data, nullptr);
    // Six options map to five packs: the last one, index 5, queues card_pack_1 again.
    const TypeReward expected[] = {TypeReward::card_pack_1, TypeReward::card_pack_2, TypeReward::card_pack_3,
                                   TypeReward::card_pack_4, TypeReward::card_pack_5, TypeReward::card_pack_1};
    for (int option = 0; option < 6; ++option) {
        SCOPED_TRACE(option);
        OpenUnlocked();
        engine::GameObject* row = Panel()->Row("Card Pack:");
        ASSERT_NE(row, nullptr);
        // Pick the option through the dropdown's own list.
        auto* dropdown = row->GetComponent<nUI::nPopup::UICheatDropdown>()->dropdown.Get();
        // The press goes through the pointer, so the row has to be scrolled into view before its
        // dropdown can be hit.
        ScrollTo(row);
        Press(dropdown->GetGameObject());
        ASSERT_TRUE(dropdown->IsExpanded());
        Press(dropdown->Item(option));
        EXPECT_EQ(dropdown->Value(), option);
        // The queue is not emptied between options, so each round checks that it grew by one and
        // that the new pack is at the back.
        const size_t before = data->PackQueue().size();
        Submit("Card Pack:");
        EXPECT_FALSE(PanelShown());
        ASSERT_EQ(data->PackQueue().size(), before + 1);
        EXPECT_EQ(data->PackQueue().back(), expected[option]);
        Step(5);
    }
}

TEST_F(PopupCheatTest, MissionPointAddsTheChosenTypesProgressToEachRunningMissionFeature) {
    SetNow("2025-03-14T10:00:00Z");  // a Friday: mission control runs
    // Date, level and the mission control switch are set before BootHome, so the game already sees
    // them while it starts.
    PersistentData::PlayingLevel().SetValue(40);
    quietMissionControl = false;
    BootHome();
    Step(120);
    auto* control = KRV::MissionControl::MissionControlManager::DataHandler();
    auto* pursuit = KRV::MissionPursuit::MissionPursuitManager::DataHandler();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(pursuit, nullptr);
    ASSERT_TRUE(control->IsActive());
    const auto type = KRV::MissionType::WinLevel;
    // Booting may already have counted some progress, so both features are compared with their own
    // starting point.
    const int controlBefore = control->GetMissionProgress(type);
    const int pursuitBefore = pursuit->GetMissionProgress(type);

    OpenUnlocked();
    engine::GameObject* row = Panel()->Row("Mission Type:");
    ASSERT_NE(row, nullptr);
    auto* dropdown = row->GetComponent<nUI::nPopup::UICheatDropdown>()->dropdown.Get();
    ScrollTo(row);
    Press(dropdown->GetGameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list item is picked by the enum's number, which holds only while the dropdown lists the
    // mission types in enum order.
    Press(dropdown->Item(static_cast<int>(type)));
    ASSERT_EQ(dropdown->Value(), static_cast<int>(type));
    // Makes sure the feature currently offers this mission, so that a missing gain further down
    // points to the row and not to the setup.
    ASSERT_TRUE(control->IsMissionAvailable(type));
    Submit("Mission Point", "x");
    EXPECT_EQ(control->GetMissionProgress(type), controlBefore) << "not a number: nothing added";
    Submit("Mission Point", "3");
    EXPECT_EQ(control->GetMissionProgress(type), controlBefore + 3);
    // Mission pursuit is not required to run on this date. If it is inactive, its progress must
    // stay where it was.
    EXPECT_EQ(pursuit->GetMissionProgress(type), pursuitBefore + (pursuit->IsActive() ? 3 : 0));
}

TEST_F(PopupCheatTest, RemoteValuesShowWhatIsInMemoryAndASubmitChangesOnlyThatValue) {
    BootHome();
    // Set before the tab opens, because its rows take their preset texts from memory when they are
    // built. The 0 also makes the later submit of 1 a real change.
    RemoteConfigControl::battle_pass = 0;
    RemoteConfigControl::boatRace.levelUnlock = 23;
    OpenUnlocked(1);
    // Goes through the panel's own table, so a value added there is checked here without touching
    // this test.
    for (const PopupCheat::RemoteValue& v : PopupCheat::RemoteValues()) {
        SCOPED_TRACE(v.title);
        EXPECT_EQ(Preset(v.title), v.preset());
    }
    EXPECT_NE(Preset("boatRace:").find("23"), std::string::npos);

    // The "-" default keeps a missing entry apart from an empty one, so the comparison after the
    // submit also notices an entry that was newly created.
    const std::string cached = engine::PlayerPrefs::GetString("battle_pass", "-");
    Submit("battle_pass:", "1");
    EXPECT_EQ(RemoteConfigControl::battle_pass, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("battle_pass", "-"), cached) << "nothing cached";
    // The tab rebuilds with the new value.
    OpenUnlocked(1);
    EXPECT_EQ(Preset("battle_pass:"), "1");

    // The whole record is compared as text, so a refused submit that altered any field in that
    // text would show, not just levelUnlock.
    const std::string boat = etc::RecordText(RemoteConfigControl::boatRace);
    struct Bad {
        const char* title;
        const char* text;
    };
    // Numbers with trailing letters, no digits or a plus sign are refused. For the record, "{" is
    // broken JSON, while null and [1] are valid JSON but not objects. The panel stays open after
    // each refusal, so the loop does not reopen it.
    for (Bad b : {Bad{"battle_pass:", "1x"}, Bad{"battle_pass:", ""}, Bad{"battle_pass:", "+2"}, Bad{"boatRace:", "{"},
                  Bad{"boatRace:", "null"}, Bad{"boatRace:", "[1]"}}) {
        SCOPED_TRACE(std::string(b.title) + " " + b.text);
        Submit(b.title, b.text);
        EXPECT_EQ(RemoteConfigControl::battle_pass, 1);
        EXPECT_EQ(etc::RecordText(RemoteConfigControl::boatRace), boat);
        EXPECT_TRUE(PanelShown());
    }
    Submit("boatRace:", "{\"levelUnlock\": 31}");
    EXPECT_EQ(RemoteConfigControl::boatRace.levelUnlock, 31);
}

TEST_F(PopupCheatTest, DiagnosticsMaskTheTokenAndFillTheCampaignWhenAttributionAnswers) {
    struct Case {
        const char* what;
        const char* network;
        const char* country;
        const char* campaign;  // the row once answered
    };
    for (Case c : {Case{"no attribution, no country", "", "", "Campaign Info NULL - No Country"},
                   Case{"attribution and a country", "net1", "VN", "net1 - camp1 - Country: VN"}}) {
        SCOPED_TRACE(c.what);
        // Each case needs a game booted with its own settings, so the fixture is restarted by
        // hand. Tearing down before setting up keeps the calls paired with the ones gtest makes
        // around the test.
        TearDown();
        SetUp();
        // The settings go in after SetUp and before BootHome, so they are in place when the game
        // starts.
        platform::Settings::Override(Vexa::AdjustConfig::APP_TOKEN_ANDROID_SETTING, "tok-very-secret");
        platform::Settings::Override(platform::ATTRIBUTION_NETWORK_SETTING, c.network);
        platform::Settings::Override(platform::ATTRIBUTION_CAMPAIGN_SETTING, *c.network ? "camp1" : "");
        BootHome();
        // Must be set before the panel opens, since the campaign row shows it. The first case
        // leaves it empty and expects "No Country".
        Ads::CheckLocationManager::LocationCode = c.country;
        OpenUnlocked(2);
        // Gives the attribution answer time to arrive; the expected campaign text is what the row
        // shows once it has been filled in.
        Step(10);
        const std::vector<std::string> texts = LogTexts();
        // Stops the test here if the number of rows is wrong, because the checks below index into
        // the list.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0], "Adjust App Token: ***");
        for (const std::string& t : texts)
            EXPECT_EQ(t.find("tok-very-secret"), std::string::npos);
        EXPECT_EQ(texts[1], c.campaign);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check. The rest of the row is left open.
        EXPECT_EQ(texts[2].rfind("Install Time: 20", 0), 0u) << texts[2];
        EXPECT_EQ(texts[3].rfind("User Type: ", 0), 0u);
    }
    // An empty token and the unfilled placeholder both show as (none), so a tester can tell an
    // unconfigured build from one with a token, which shows as ***.
    EXPECT_EQ(PopupCheat::MaskedToken(""), "(none)");
    EXPECT_EQ(PopupCheat::MaskedToken(Vexa::AdjustConfig::APP_TOKEN_PLACEHOLDER), "(none)");
}

}  // namespace
