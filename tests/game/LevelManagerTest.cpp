// The level manager: which level asset a level number plays (the level table,
// the replay lists past the last authored level, hard-core players, the
// migration past level 343), loading by key on a later frame with the fallback
// for missing or unreadable levels, special levels, the board hiding behind the
// home screen, play time and the developer jump. Loads run against the fixture
// level folder tests/data/levels/choice as the asset root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nData/ScrewShapeConfig.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nLevel/LevelAudit.h"
#include "game/nGame/nLevel/LevelSpecial.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PopupManager.h"

namespace {

using namespace engine;
using nGame::nController::LevelManager;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::LevelData;
using nGame::nRemoteConfig::RemoteConfigControl;
using State = LevelManager::LoadState;

// Without SCREW_TEST_DATA in the environment the path is relative, so the tests must then be run
// from the folder that holds tests/data.
std::string TestData() {
    const char* env = std::getenv("SCREW_TEST_DATA");
    return env ? env : "tests/data";
}

// Row k plays asset base + k, so a row lookup and a plain asset number differ.
std::vector<LevelData> Table(int rows, int base, std::vector<int> hardRows = {}) {
    // Rows count from 1, as shown level numbers do: Table(494, 1000) gives row 40 the asset 1040.
    // A row gets hard = 1 when its own number, not its asset number, stands in hardRows.
    std::vector<LevelData> t;
    for (int k = 1; k <= rows; ++k) {
        int hard = std::count(hardRows.begin(), hardRows.end(), k) ? 1 : 0;
        t.push_back({k, base + k, hard});
    }
    return t;
}

// Counts the announcements of a new level. It is a member of the fixture, and gtest builds a new
// fixture for each test, so the count starts at 0 every time.
struct LoadCounter {
    int count = 0;
    void On(const nGame::nGameEvent::EventLoadNewLevel&) { ++count; }
};

// The level manager works on static state: the asset root, the remote level tables, the first-load
// flag and isSpecialInPlay. SetUp puts these into a known state before each test. A test then sets
// the tables and the saved progress, builds a scene with Scene() and moves it on with Step().
class LevelManagerTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Catalogues, configs and texts are read once: read them from the real assets first.
        (void)nGame::nLevel::BarShapeCatalogue::Default();
        (void)nLocalization::LocalizationController::GetText("UI_LOAD_LEVEL_ERROR");
        (void)nGame::nData::GameColorConfig::All();
        (void)nGame::nData::ScrewShapeConfig::All();
        (void)nGame::nConfig::GameAllConfig::Instance();
        // Remembered because Scene() points the root at the fixture levels. TearDown puts it back,
        // otherwise later tests would look for the real assets in the fixture folder.
        oldRoot = AssetRoot::Get();
        RemoteConfigControl::ResetToCompiledDefaults();
        ::GameManager::isFirstLoad = true;
        // Empty means that no level has been placed yet, so IsSpecialLevel(-1) goes by the saved
        // schedule. A value left over from an earlier test would answer in its place.
        LevelManager::isSpecialInPlay.reset();
        nUI::PopupManager::SetObserver([](const std::string&, int) {});
        nGame::nGameEvent::EventDispatcher::AddListener(&loads, &LoadCounter::On);
    }
    // Undoes the static changes first and leaves the base fixture for last, the reverse of SetUp.
    void TearDown() override {
        AssetRoot::Set(oldRoot);
        RemoteConfigControl::ResetToCompiledDefaults();
        LevelManager::isSpecialInPlay.reset();
        nGame::nController::GameManager::ClearText();
        GameFixture::TearDown();
    }

    // A game scene with its manager; the fixture levels stand in for the shipped ones.
    LevelManager* Scene(bool fixtureRoot = true) {
        // Passing false keeps the real assets, for tests that need the shipped tables and levels.
        // The root has to be switched before the manager exists, so that its loads already go to
        // the fixture folder.
        if (fixtureRoot) AssetRoot::Set(TestData() + "/levels/choice");
        nGame::nController::PlayScene::CreateControllers();
        // The component's Start runs only on the first Step. Until then a test can still replace
        // the manager's lists, addresses and scene references.
        return GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    }
    // The saved value counts from 0 while tests speak of shown level numbers: Playing(40) stores
    // 39.
    static void Playing(int level) { PersistentData::PlayingLevel().SetValue(level - 1); }
    static std::string Placed(LevelManager* m) {
        GameObject* go = m->loadedPrefab.Get();
        return go ? go->Name() : std::string("<none>");
    }

    std::string oldRoot;
    LoadCounter loads;
};

// ---- the level choice ----

struct ChoiceCase {
    const char* what;
    int level;  // shown level number
    // Chooses both the player kind and which of the two tables gets the rows.
    bool hardCore;
    int tableRows;
    // Assets above 2000 come from the hard-core table and those from 1000 up to 2000 from the
    // normal one. A plain level number such as 300 means that no row was used.
    int expected;
};

// A replay entry is itself a row number. Level 497 with 494 rows is past the table and not a
// multiple of 4, so it takes normal index 497 - 495 = 2, which is entry 42, and row 42 plays asset
// 1042. Level 500 is a multiple of 4 and the second one past the table, so it takes hard entry 64
// and plays 1064.
TEST_F(LevelManagerTest, LevelChoiceTable) {
    const ChoiceCase cases[] = {
        {"first replay: normal entry 0", 495, false, 494, 1040},
        {"first multiple of 4: hard entry 0", 496, false, 494, 1060},
        {"normal index counts the hard slot", 497, false, 494, 1042},
        {"normal entry 3", 498, false, 494, 1043},
        {"second hard slot", 500, false, 494, 1064},
        {"normal entry 6", 501, false, 494, 1046},
        {"wraps the normal list", 502, false, 494, 1040},
        {"inside the table: the row's asset", 40, false, 494, 1040},
        {"empty table: the asset of that number", 40, false, 0, 40},
        {"past a short table: the asset of that number", 300, false, 120, 300},
        {"hard-core 251: hard-core normal entry 0", 251, true, 250, 2050},
        {"hard-core 252: hard-core hard entry 0", 252, true, 250, 2070},
        {"hard-core inside its table", 100, true, 250, 2100},
    };
    LevelManager* m = Scene();
    // Seven entries, so level 502 is the first to wrap: 502 - 495 = 7, and 7 modulo 7 is index 0
    // again.
    m->listLevelNormalID = {40, 41, 42, 43, 44, 45, 46};
    m->listLevelHardID = {60, 64, 68};
    m->listHardCoreLevelNormalID = {50, 51};
    m->listHardCoreLevelHardID = {70};
    for (const ChoiceCase& c : cases) {
        RemoteConfigControl::isHardCorePlayer = c.hardCore ? 1 : 0;
        // Only the table of the player kind under test has rows. A lookup in the other one would
        // find nothing and give a different asset number.
        RemoteConfigControl::listLevelDatas = Table(c.hardCore ? 0 : c.tableRows, 1000);
        RemoteConfigControl::listLevelHardDatas = Table(c.hardCore ? c.tableRows : 0, 2000);
        Playing(c.level);
        // The choice is asked for directly and no frame is stepped, so one manager serves all the
        // cases without loading a level.
        EXPECT_EQ(m->ChooseLevelID(), c.expected) << c.what;
    }
}

// With nothing in the replay lists the number wraps over the 494 authored levels, as (level - 1)
// modulo 494 + 1. Level 988 gives 987 modulo 494 = 493 and so 494, and level 989 starts again at
// 1.
TEST_F(LevelManagerTest, EmptyReplayListCyclesThroughTheAuthoredLevels) {
    LevelManager* m = Scene();
    m->listLevelNormalID.clear();
    m->listLevelHardID.clear();
    for (auto [level, expected] : {std::pair{495, 1}, {496, 2}, {988, 494}, {989, 1}}) {
        Playing(level);
        EXPECT_EQ(m->ChooseLevelID(), expected) << level;
    }
}

// A player marked as past level 343 goes on from asset 344 by the saved progress: 344 + 5 = 349.
// The table's base of 1000 shows that this number is not looked up as a row, since that would give
// 1349.
TEST_F(LevelManagerTest, PlayersPastLevel343PlayTheAssetsInOrder) {
    LevelManager* m = Scene();
    PersistentData::IsPass343Level().SetValue(true);
    PersistentData::LevelOver343().SetValue(400);
    PersistentData::LevelFrom344().SetValue(5);
    Playing(406);
    RemoteConfigControl::listLevelDatas = Table(494, 1000);
    EXPECT_EQ(m->ChooseLevelID(), 349);
    // With a table of only 300 rows the progress past 343 is not used, and the shown number 406 is
    // the asset.
    RemoteConfigControl::listLevelDatas = Table(300, 1000);
    EXPECT_EQ(m->ChooseLevelID(), 406);
}

TEST_F(LevelManagerTest, HardLevelsFromTheTableOrEveryFourth) {
    // Row 9 is no multiple of 4, so its hard answer can only come from the table. Level 600 lies
    // past the 494 rows and is hard because 600 / 4 leaves no rest; 601 is not.
    RemoteConfigControl::listLevelDatas = Table(494, 0, {9, 12});
    EXPECT_EQ(LevelManager::IsHardLevel(9), 1);
    EXPECT_EQ(LevelManager::IsHardLevel(12), 1);
    EXPECT_EQ(LevelManager::IsHardLevel(10), 0);
    EXPECT_EQ(LevelManager::IsHardLevel(600), 1);
    EXPECT_EQ(LevelManager::IsHardLevel(601), 0);
    // Without a table the rule of every fourth level decides: 12 stays hard and 10 stays normal.
    RemoteConfigControl::listLevelDatas.clear();
    EXPECT_EQ(LevelManager::IsHardLevel(12), 1);
    EXPECT_EQ(LevelManager::IsHardLevel(10), 0);
}

TEST_F(LevelManagerTest, SpecialLevelFollowsTheSavedScheduleUntilTheSixthIsDone) {
    // The schedule names shown level 10, while IsSpecialLevel takes the number counted from 0.
    // That is why 9 is special and 10 is not.
    PersistentData::SpecialLevel().SetValue(10);
    PersistentData::SpecialLevelID().SetValue(1);
    EXPECT_TRUE(LevelManager::IsSpecialLevel(9));
    EXPECT_FALSE(LevelManager::IsSpecialLevel(10));
    Playing(10);
    // An argument of -1 stands for the level being played. Playing(10) has stored 9, which matches
    // the schedule.
    EXPECT_TRUE(LevelManager::IsSpecialLevel(-1));
    // An id of 7 means that the sixth special level is done, so the schedule no longer counts,
    // even for the level number it still names.
    PersistentData::SpecialLevelID().SetValue(7);
    EXPECT_FALSE(LevelManager::IsSpecialLevel(-1));
    EXPECT_FALSE(LevelManager::IsSpecialLevel(9));
    // Once a level is placed it answers for the level in play.
    PersistentData::SpecialLevelID().SetValue(1);
    // The placed level overrules the schedule only for -1. An explicit number such as 9 is still
    // answered from the saved schedule.
    LevelManager::isSpecialInPlay = false;
    EXPECT_FALSE(LevelManager::IsSpecialLevel(-1));
    EXPECT_TRUE(LevelManager::IsSpecialLevel(9));
}

// ---- loading ----

TEST_F(LevelManagerTest, LoadsTheChosenLevelOnALaterFrameAndAnnouncesIt) {
    // The row number and the asset number differ on purpose: level 2 must play "level 1". Using
    // the shown number as the asset, or reading row 1, would ask for a different file.
    RemoteConfigControl::listLevelDatas = {{1, 3, 0}, {2, 1, 1}};
    Playing(2);
    LevelManager* m = Scene();
    Step();  // Start: the load is asked for
    EXPECT_EQ(m->State(), State::Loading);
    EXPECT_EQ(m->LoadingAddress(), "level 1");
    // The event belongs to the placing of the level and not to the request, so listeners can count
    // on a level being there.
    EXPECT_EQ(loads.count, 0);
    Step();
    // Stops the test here on failure, because the lines below reach through loadedPrefab.
    ASSERT_EQ(m->State(), State::Placed);
    EXPECT_EQ(Placed(m), "level 1");
    EXPECT_EQ(m->loadedPrefab->GetTransform()->Parent(), LevelManager::board.Get());
    ASSERT_TRUE(m->currentLevel);
    EXPECT_TRUE(m->currentLevel->isLevelHard);  // row 2 says hard; the file says not
    EXPECT_EQ(loads.count, 1);
    EXPECT_FALSE(LevelManager::IsSpecialLevel(-1));
    // 180 frames of 1/60 second make the 3 whole seconds of play time expected below.
    Step(180, 1.0 / 60.0);
    EXPECT_EQ(m->GetTimePlay(), 3);
}

// One bad id in the level table and the name of the level that must be placed in its stead.
struct FallbackCase {
    const char* what;
    int idLevel;  // what row 1 names
    const char* placed;
};

// The search goes upward from the named id and wraps once past the last address. Id 4 cannot be
// read and 5 is missing, so 6 is placed. From 7 on nothing is found, and the search ends at level
// 1. Ids outside the address list start the search at level 1.
TEST_F(LevelManagerTest, ARowNamingABadLevelPlaysTheFirstGoodOneAtOrAfterIt) {
    const FallbackCase cases[] = {
        {"missing asset", 2, "level 3"},
        {"unreadable asset, then a missing one", 4, "level 6"},
        {"past the last address: from the start", 9999, "level 1"},
        {"id 0", 0, "level 1"},
        {"negative id", -5, "level 1"},
        {"missing up to the end: wraps to the start", 7, "level 1"},
    };
    for (const FallbackCase& c : cases) {
        RemoteConfigControl::listLevelDatas = {{1, c.idLevel, 0}};
        Playing(1);
        LevelManager* m = Scene();
        // Three frames cover Start, the load and the placing, also when several addresses have to
        // be passed over on the way.
        Step(3);
        EXPECT_EQ(m->State(), State::Placed) << c.what;
        EXPECT_EQ(Placed(m), c.placed) << c.what;
        // Clears the runtime so that the next case starts with its own manager and no level left
        // on the board.
        engine::Runtime::Reset();
    }
}

TEST_F(LevelManagerTest, NoLoadableLevelShowsTheErrorInsteadOfWaiting) {
    RemoteConfigControl::listLevelDatas = {{1, 2, 0}};
    Playing(1);
    LevelManager* m = Scene();
    // Replaced before Start runs, so the search meets only missing or unreadable files. It has to
    // end after one round through the list and report a failure, as it would otherwise go round
    // without end.
    m->prefabAddresses = {"level 2", "level 4", "level 5"};
    // More frames than a load needs, to show that the manager stays in the failed state.
    Step(5);
    EXPECT_EQ(m->State(), State::Failed);
    EXPECT_EQ(Placed(m), "<none>");
    EXPECT_EQ(loads.count, 0);
    // The message names the level number the player sees, 1, and not the asset number 2 from the
    // row.
    EXPECT_EQ(nGame::nController::GameManager::LastText(), "Level 1 could not be loaded. Please restart the game.");
}

TEST_F(LevelManagerTest, SpecialLevelLoadsInTheSlotAndFallsBackWhenItsFileIsMissing) {
    // The schedule, the special id and the level being played are all 1, so the first scene asks
    // for "level special 1".
    PersistentData::SpecialLevel().SetValue(1);
    PersistentData::SpecialLevelID().SetValue(1);
    Playing(1);
    // The special backdrop, with its saw placed by whether ads are removed.
    auto backdrop = [](LevelManager* m) {
        // These references are filled by hand before the first Step, as a manager added in code
        // has no scene data to take them from.
        m->specialLevelBoard = GameObject::CreateUI("SpecialBoard")->AddComponent<Image>();
        m->saw = GameObject::CreateUI("Saw")->GetRectTransform();
        m->backgroundSpecial = {"bg/special_0", "bg/special_1"};
        return m;
    };
    LevelManager* m = backdrop(Scene());
    Step(2);
    EXPECT_EQ(Placed(m), "level special 1");
    EXPECT_NE(m->loadedPrefab->GetComponent<nGame::nLevel::LevelSpecial>(), nullptr);
    EXPECT_TRUE(LevelManager::IsSpecialLevel(-1));
    EXPECT_TRUE(m->specialLevelBoard->GetGameObject()->ActiveSelf());
    EXPECT_EQ(m->specialLevelBoard->sprite, "bg/special_0");  // the file's backgroundIdx 0
    // Without the Ads_Enable key the saw sits at height 200. The second scene, started after the
    // key is set to 1, must put it at 84.
    EXPECT_EQ(m->saw->anchoredPosition, (Vector2{0, 200}));
    engine::Runtime::Reset();
    PlayerPrefs::SetInt("Ads_Enable", 1);
    m = backdrop(Scene());
    Step(2);
    EXPECT_EQ(m->saw->anchoredPosition, (Vector2{0, 84}));
    engine::Runtime::Reset();

    // Special level 3 has no file here: the normal level of that number plays, as a normal level.
    PersistentData::SpecialLevelID().SetValue(3);
    m = backdrop(Scene());
    // One frame more than for a special level that exists, which leaves room for the failed try
    // before the normal level is placed.
    Step(3);
    EXPECT_EQ(Placed(m), "level 1");
    EXPECT_EQ(m->loadedPrefab->GetComponent<nGame::nLevel::LevelSpecial>(), nullptr);
    // The schedule still names this level as special, but what was really placed decides, so the
    // rest of the game treats it as a normal one.
    EXPECT_FALSE(LevelManager::IsSpecialLevel(-1));
    EXPECT_FALSE(m->specialLevelBoard->GetGameObject()->ActiveSelf());
}

TEST_F(LevelManagerTest, FirstSceneOfALaterSessionWaitsTwoSecondsThenLoads) {
    // The wait depends on two things: a saved session count beyond the first, and isFirstLoad,
    // which SetUp has set to true.
    PersistentData::SessionCount().SetValue(3);
    Playing(1);
    LevelManager* m = Scene();
    // 60 frames are 1 second, still inside the wait. The 70 frames below bring the total to 130,
    // about 2.17 seconds, which passes the 2 seconds and leaves frames for the load.
    Step(60, 1.0 / 60.0);
    EXPECT_EQ(m->State(), State::Idle);
    Step(70, 1.0 / 60.0);
    EXPECT_EQ(m->State(), State::Placed);
}

TEST_F(LevelManagerTest, LevelsFrom51To80SendTheirEventOnce) {
    auto count = [&] {
        auto events = analytics->Events();
        return std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "PlayLevel51to80"; });
    };
    // Level 50 lies just outside the range, and 51, 52 and 80 lie inside it. A total of 1
    // therefore shows that the event is sent once for the whole range and not once for each level.
    for (int level : {50, 51, 52, 80}) {
        Playing(level);
        Scene(false);
        Step(2);
        // Each turn starts from a new scene, so the note that the event was sent has to outlive
        // the manager.
        engine::Runtime::Reset();
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(LevelManagerTest, BoardHidesOnceTheLevelHasStartedAndShowsAtOnce) {
    Playing(1);
    LevelManager* m = Scene();
    // Hiding is asked for before the level exists. The request has to wait, and the board stays at
    // x 0 until the level has been placed and started.
    m->ShowHideLevel(false);
    Step();  // asked for, not yet placed
    EXPECT_EQ(LevelManager::board->LocalPosition().x, 0);
    Step(5);
    EXPECT_EQ(LevelManager::board->LocalPosition().x, LevelManager::HIDDEN_X);
    // The GameLogic object moves away together with the board, to the same x.
    EXPECT_EQ(nGame::nController::GameLogic::gInstance()->GetTransform()->LocalPosition().x, LevelManager::HIDDEN_X);
    m->ShowHideLevel(false);
    m->ShowHideLevel(true);  // stops the pending hide
    // A hide that was still pending would move the board during these frames.
    Step(3);
    EXPECT_EQ(LevelManager::board->LocalPosition().x, 0);
}

// Progress past 343 is the stored level minus LevelOver343, held at 0 or above. A jump to 350
// stores 349, and 349 - 400 = -51 becomes 0. A jump to 410 gives 409 - 400 = 9.
TEST_F(LevelManagerTest, DeveloperJumpPastLevel343NeverGoesNegative) {
    LevelManager* m = Scene();
    PersistentData::IsPass343Level().SetValue(true);
    PersistentData::LevelOver343().SetValue(400);
    m->SelectLevel(350);
    EXPECT_EQ(PersistentData::PlayingLevel().Value(), 349);
    EXPECT_EQ(PersistentData::LevelFrom344().Value(), 0);
    m->SelectLevel(410);
    EXPECT_EQ(PersistentData::LevelFrom344().Value(), 9);
}

TEST_F(LevelManagerTest, ReplayListsAreBuiltFromTheTableFromLevel38On) {
    LevelManager* m = Scene(false);
    RemoteConfigControl::levelDataJson = R"([{"order":1,"id_level":1,"hard":1},)" +
                                         std::string(R"({"order":2,"id_level":2,"hard":0},)") +
                                         R"({"order":3,"id_level":3,"hard":1},{"order":4,"id_level":4,"hard":0}])";
    // The argument is the number of rows to skip. With 1 the first row stays out of both lists
    // although it is marked hard, and rows 2 to 4 are divided by their hard flag.
    m->GetLevelIDNormal(1);
    EXPECT_EQ(m->listLevelHardID, (std::vector<int>{3}));
    EXPECT_EQ(m->listLevelNormalID, (std::vector<int>{2, 4}));
    RemoteConfigControl::levelDataJson.clear();
    // Building from an empty table must also clear the lists, so that no entries remain from the
    // build before.
    m->GetLevelIDNormal(LevelManager::REPLAY_FROM_ROW);
    EXPECT_TRUE(m->listLevelHardID.empty());
    EXPECT_TRUE(m->listLevelNormalID.empty());
    // The scene's own lists come from the shipped order and start at level 38.
    LevelManager* fresh = GameObject::Create("Other")->AddComponent<LevelManager>();
    // A list without entries would make min_element return the end iterator, which must not be
    // read, so the test stops here in that case.
    ASSERT_FALSE(fresh->listLevelNormalID.empty());
    EXPECT_GE(*std::min_element(fresh->listLevelNormalID.begin(), fresh->listLevelNormalID.end()), 38);
    EXPECT_EQ(fresh->prefabAddresses.size(), 494u);
    EXPECT_EQ(fresh->prefabSpecialLevelAddresses.back(), "level special 6");
}

// One box takes three screws of its colour. Three screws of colour 5 and one box of colour 5 come
// out even, and the report is empty.
TEST_F(LevelManagerTest, ScrewAuditReportsPairsThatDoNotMatchTheirBoxes) {
    nGame::nLevel::LevelDef level;
    nGame::nLevel::LayerDef layer;
    nGame::nLevel::BarDef bar;
    nGame::nLevel::ScrewDef red;
    red.color = 5;
    for (int i = 0; i < 3; ++i)
        bar.screws.push_back(red);
    layer.bars.push_back(bar);
    level.layers.push_back(layer);
    level.boxes.push_back({5, {0, 0, 0}});
    EXPECT_EQ(nGame::nLevel::LevelAudit::ScrewsRemaining(level), "");
    // The fourth screw has no place in a box. The report gives one line for it, ending with the
    // number left over, 4 - 3 = 1.
    level.layers[0].bars[0].screws.push_back(red);
    EXPECT_EQ(nGame::nLevel::LevelAudit::ScrewsRemaining(level), "5    Red    Phillips    1\n");

    LevelManager* m = Scene();
    // The fixture folder has no "level 2", so two of these three addresses are loaded and audited.
    m->prefabAddresses = {"level 1", "level 2", "level 3"};
    m->CheckLevelScrewRemaining();
    EXPECT_EQ(m->listLevels.size(), 2u);
    // The result is shown only after some time, so about 3.3 seconds of frames pass before the
    // text is read.
    Step(200, 1.0 / 60.0);
    EXPECT_EQ(nGame::nController::GameManager::LastText(), "Check DONE! All levels are OK!");
}

}  // namespace
