// Special levels: the schedule after a win and after quits (through the real
// popups' buttons), the offer skipped without a special level, pinning by
// group and layer, the special fall height, and a loss that costs no life. The
// game scene loads its levels from the fixture folder tests/data/levels/choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameFixture.h"
#include "PlayFixture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nData/ScrewShapeConfig.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BarHole.h"
#include "game/nGame/nGameComponent/ScrewSpecial.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelSpecial.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nSpecial/PopupPlaySpecialLevel.h"
#include "game/nUI/nSpecial/PopupQuitSpecialLevel.h"
#include "game/nUI/nSpecial/PopupWinSpecialLevel.h"
#include "lib/qvm/PanelHooks.h"

namespace {

using namespace engine;
using nGame::nController::LevelManager;
using nGame::nData::PersistentData;
using nUI::nSpecial::PopupPlaySpecialLevel;
using nUI::nSpecial::PopupQuitSpecialLevel;
using nUI::nSpecial::PopupWinSpecialLevel;

// Checks the special-level rules in two ways: one fixture drives a whole game scene through its
// popups, the other builds a single board from a level definition made in code. In the first,
// SetUp points the asset root at a test folder and registers a scene factory, Load runs that
// factory, TapButton presses popup buttons, and Saved reads back the slot, id and interval those
// taps change. The asset root and the manager flags are shared statics, so SetUp sets them and
// TearDown resets them. PlayingLevel counts from 0 while slots count from 1, so a value of 5 plays
// level 6.
std::string TestData() {
    const char* env = std::getenv("SCREW_TEST_DATA");
    return env ? env : "tests/data";
}

// Counts lose events. It is a member of the fixture, and gtest builds a new fixture for each test,
// so the count starts at 0 every time.
struct LoseProbe {
    int count = 0;
    void On(const nGame::nGameEvent::EventLoseGame&) { ++count; }
};

// The three saved values compared as one, so a failed check shows the whole schedule and not just
// the first field that differs.
struct Schedule {
    int level, id, interval;
    bool operator==(const Schedule&) const = default;
};
// gtest picks this operator up to print a Schedule when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& o, const Schedule& s) {
    return o << "{slot " << s.level << ", id " << s.id << ", interval " << s.interval << "}";
}
Schedule Saved() {
    return {PersistentData::SpecialLevel().Value(), PersistentData::SpecialLevelID().Value(),
            PersistentData::SpecialLevelInterval().Value()};
}

class SpecialLevelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Catalogues, configs and texts are read once: read them from the real assets first.
        (void)nGame::nLevel::BarShapeCatalogue::Default();
        (void)nLocalization::LocalizationController::GetText("PLAY");
        (void)nGame::nData::GameColorConfig::All();
        (void)nGame::nData::ScrewShapeConfig::All();
        (void)nGame::nConfig::GameAllConfig::Instance();
        // The root is shared by the whole process, so the old one is kept for TearDown to restore.
        oldRoot = AssetRoot::Get();
        AssetRoot::Set(TestData() + "/levels/choice");
        nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
        lib::qvm::PanelHooks::Clear();
        ::GameManager::isFirstLoad = false;
        ::GameManager::isBackToHome = false;
        // Cleared here and again in TearDown, so an answer held from one test cannot decide which
        // level the next one places.
        LevelManager::isSpecialInPlay.reset();
        nUI::PopupManager::SetObserver([](const std::string&, int) {});
        nGame::nGameEvent::EventDispatcher::AddListener(&lose, &LoseProbe::On);
        // The factory runs again on every load of "Game", so `loads` counts reloads, and each load
        // gets new canvases and managers. Pointers taken from an earlier load should not be used
        // after it.
        SceneManager::RegisterScene("Game", [this] {
            ++loads;
            nGame::nController::PlayScene::CreateControllers();
            auto* screen = GameObject::CreateUI("CanvasScreen")->AddComponent<Canvas>();
            screen->GetGameObject()->AddComponent<CanvasScaler>();
            auto* popups = GameObject::CreateUI("CanvasPopup")->AddComponent<Canvas>();
            popups->GetGameObject()->AddComponent<CanvasScaler>();
            // A higher order than the screen canvas puts popups in front of it.
            popups->sortingOrder = 10;
            auto* gui = GameObject::Create("GUIManager")->AddComponent<nUI::GUIManager>();
            gui->canvasScreen = screen;
            gui->canvasPopup = popups;
            nGame::nController::LiveController::Create(screen->GetGameObject());
            GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        });
        // Special level 1 is offered at level 1, so the fixture's level 1 plays when it is not.
        PersistentData::SpecialLevel().SetValue(1);
    }
    void TearDown() override {
        AssetRoot::Set(oldRoot);
        ::GameManager::isFirstLoad = true;
        ::GameManager::isBackToHome = false;
        LevelManager::isSpecialInPlay.reset();
        lib::qvm::PanelHooks::Clear();
        GameFixture::TearDown();
    }

    // The frames after the request let the scene change take effect and LevelManager place its
    // level before a test looks at it.
    void Load() {
        SceneManager::LoadScene("Game");
        Step(3);
    }
    // Returns a readable marker when there is no manager or no placed level, so a comparison fails
    // with a message instead of a null access.
    static std::string Placed() {
        LevelManager* m = LevelManager::Instance();
        GameObject* go = m ? m->loadedPrefab.Get() : nullptr;
        return go ? go->Name() : std::string("<none>");
    }
    // A tap at the centre of the named button under `panel`, through the event system.
    void TapButton(Component* panel, const std::string& name) {
        // The ASSERT macros return from this helper only. The calling test is marked failed but
        // carries on with its next line.
        ASSERT_NE(panel, nullptr);
        // A popup may have been shown in this same frame, so the layout is brought up to date
        // before the corners are read.
        Canvas::ForceUpdateCanvases();
        RectTransform* target = nullptr;
        // The loop does not stop at a match, so the last button with this name wins if there are
        // several.
        for (RectTransform* rt : panel->GetGameObject()->GetComponentsInChildren<RectTransform>(true))
            if (rt->GetGameObject()->Name() == name) target = rt;
        ASSERT_NE(target, nullptr) << name;
        Vector3 c[4];
        target->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        EventSystem::PointerDown(0, at);
        EventSystem::PointerUp(0, at);
        // Delivers the press and release now, so the click has been handled before the frames
        // below run.
        EventSystem::ProcessPending();
        Step(20);  // past the button's debounce
    }
    // Turns seconds into 60 Hz frames. Adding 0.5 rounds to the nearest frame, since the cast
    // alone would drop a frame when the product lands just under a whole number.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

    std::string oldRoot;
    int loads = 0;
    LoseProbe lose;
};

TEST_F(SpecialLevelTest, WinningPaysOnceAndPlacesTheNextSlotFiveLevelsOn) {
    Load();
    ASSERT_EQ(Placed(), "level special 1");
    const int coins = PersistentData::Coin().Value();
    PopupWinSpecialLevel* win = PopupWinSpecialLevel::Show();
    ASSERT_NE(win, nullptr);
    Step(40);  // the entrance ends
    EXPECT_FALSE(win->showAnimation->IsEnabled());
    TapButton(win, "BtnClaim");
    // The second tap comes after the debounce has passed, so the button lets it through and the
    // popup itself must refuse to pay or move the slot again: coins rise by 30, not 60.
    TapButton(win, "BtnClaim");
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 30);
    // Slot 1 plus five gives 6, and the id moves from 1 to 2. PlayingLevel stays 0, because a
    // special level does not use up the normal level of that number.
    EXPECT_EQ(Saved(), (Schedule{6, 2, 5}));
    EXPECT_EQ(PersistentData::PlayingLevel().Value(), 0);

    // 2.25 s after the claim (two taps of 20 frames ago) the game goes home.
    const int loadsBefore = loads;
    // The two taps took 40 frames and this adds 72, so 112 frames or about 1.87 s have passed
    // since the claim, still short of 2.25 s. The 30 frames after that make 142, about 2.37 s,
    // which is past it.
    Seconds(1.2);
    EXPECT_EQ(loads, loadsBefore);
    Seconds(0.5);
    EXPECT_TRUE(::GameManager::isBackToHome);
    EXPECT_EQ(loads, loadsBefore + 1);
    Step(3);
    EXPECT_EQ(Placed(), "level 1");
    EXPECT_FALSE(LevelManager::IsSpecialLevel(-1));
}

TEST_F(SpecialLevelTest, QuittingPushesTheNextSlotFurtherEachTimeAndAWinResetsTheInterval) {
    Load();
    int plays = 0;
    PopupPlaySpecialLevel* offer = PopupPlaySpecialLevel::Show([&] { ++plays; });
    ASSERT_NE(offer, nullptr);
    Step();
    EXPECT_TRUE(offer->IsShow());
    EXPECT_EQ(offer->image->sprite, "ui/level_label_special");

    // Closing asks first; continuing goes back to the level.
    TapButton(offer, "BtnClose");
    PopupQuitSpecialLevel* quit = PopupQuitSpecialLevel::gInstance();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->IsShow());
    // Continuing closes both popups and runs the play callback given to the offer. The schedule
    // must stay as it was, since nothing was won or given up.
    TapButton(quit, "BtnContinue");
    EXPECT_FALSE(quit->IsShow());
    EXPECT_FALSE(offer->IsShow());
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Saved(), (Schedule{1, 1, 5}));

    // The same offer object is shown again: closing it hid it but did not destroy it.
    offer->SShow();
    TapButton(offer, "BtnClose");
    TapButton(PopupQuitSpecialLevel::gInstance(), "BtnQuit");
    // The slot moves by the interval saved before the quit, 1 + 5 = 6, and only then does the
    // interval grow to 10 for the next quit.
    EXPECT_EQ(Saved(), (Schedule{6, 2, 10}));
    Step(3);
    EXPECT_EQ(Placed(), "level 1") << "the level of that number now plays as a normal level";

    // Level 6 in PlayingLevel's count from 0, which is the slot just saved, so the reload places
    // special level 2.
    PersistentData::PlayingLevel().SetValue(5);
    Load();
    ASSERT_EQ(Placed(), "level special 2");
    offer = PopupPlaySpecialLevel::Show([&] { ++plays; });
    TapButton(offer, "BtnClose");
    TapButton(PopupQuitSpecialLevel::gInstance(), "BtnQuit");
    // The grown interval is now used: 6 + 10 = 16, and the interval goes on to 15.
    EXPECT_EQ(Saved(), (Schedule{16, 3, 15}));
    // Still the one call from continuing earlier, so quitting never ran the play callback.
    EXPECT_EQ(plays, 1);

    Step(3);
    TapButton(PopupWinSpecialLevel::Show(), "BtnClaim");
    // The slot goes five on, from 16 to 21, and the interval drops from 15 back to 5.
    EXPECT_EQ(Saved(), (Schedule{21, 4, 5}));
}

TEST_F(SpecialLevelTest, WithoutASpecialLevelTheOfferStartsPlayAndMovesASlotLeftBehind) {
    // Slot 15 lies behind level 24, which PlayingLevel 23 stands for, so no level still to come
    // would ever reach it.
    PersistentData::SpecialLevel().SetValue(15);
    PersistentData::SpecialLevelID().SetValue(2);
    PersistentData::PlayingLevel().SetValue(23);
    Load();
    ASSERT_FALSE(LevelManager::IsSpecialLevel(-1));
    int plays = 0;
    PopupPlaySpecialLevel* offer = PopupPlaySpecialLevel::Show([&] { ++plays; });
    // The callback has already run inside Show, before any frame. The popup object is still
    // returned, but stays hidden.
    EXPECT_EQ(plays, 1);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->IsShow());
    Step();
    // The slot is now ahead of level 24 again. The id stays 2, because special level 2 has not
    // been played yet.
    EXPECT_EQ(Saved(), (Schedule{30, 2, 5}));
}

TEST_F(SpecialLevelTest, ALossOnASpecialLevelCostsNoLifeAndReplaysIt) {
    PersistentData::Live().SetValue(3);
    PersistentData::LiveCounter().SetValue(1000);
    // A last active time of now leaves no time away to be made up in lives, so the count of 3 can
    // only change through the loss.
    PersistentData::LastActiveTime().SetValue(Now());
    Load();
    ASSERT_EQ(Placed(), "level special 1");
    const int loadsBefore = loads;
    nGame::nController::LiveController::gInstance()->DecreaseLive(true);
    Step(4);
    EXPECT_EQ(PersistentData::Live().Value(), 3);
    // No lose event is sent either. The scene simply loads once more, and as the schedule has not
    // moved, the same special level is placed again.
    EXPECT_EQ(lose.count, 0);
    EXPECT_EQ(loads, loadsBefore + 1);
    EXPECT_EQ(Placed(), "level special 1");
    EXPECT_EQ(Saved(), (Schedule{1, 1, 5}));
}

// ---- the board of a special level ----

class SpecialBoardTest : public gametest::PlayFixture {};

using gametest::Box;
using gametest::Rect;
using gametest::Sc;
using nGame::nGameComponent::ScrewSpecial;

// A bar with one group id. That id, and not its position alone, decides which screws can pin it.
nGame::nLevel::BarDef GroupBar(engine::Vector2 a, engine::Vector2 b, int group) {
    nGame::nLevel::BarDef bar = Rect(a, b, {});
    bar.groupIds = {group};
    return bar;
}

// Counts the holes of a bar that hold it at the moment, which is the number of screws pinning it.
int AnchoredHoles(engine::GameObject* bar) {
    int n = 0;
    for (auto* h : bar->GetComponentsInChildren<nGame::nGameComponent::BarHole>(true))
        n += h->IsAnchoring() ? 1 : 0;
    return n;
}

TEST_F(SpecialBoardTest, AGroupScrewPinsItsGroupsBarsOnItsLayerAndBelowOnly) {
    constexpr int RED = 5;
    nGame::nLevel::LevelDef def;
    def.isSpecial = true;
    def.boxes = {Box(RED, {0, 0})};
    // The bars are built in this order: bars[0] and bars[1] on layer 1, bars[2] on layer 2 and
    // bars[3] on layer 3. All but bars[1] belong to group 1.
    def.layers.push_back({1, 1, {GroupBar({-2, 0}, {2, 0}, 1), GroupBar({-2, 0.2f}, {2, 0.2f}, 2)}});
    def.layers.push_back({2, 1, {GroupBar({0, -2}, {0, 2}, 1)}});
    def.layers.push_back({3, 1, {GroupBar({-1, 1}, {1, -1}, 1)}});
    auto s1 = Sc(1, 0, 0, RED), s2 = Sc(2, 1.5f, 0, RED);
    // Screw 1 sits at (0, 0), where the bars of all three layers meet, so its layer 2 is what
    // leaves out bars[3]. Screw 2 at (1.5, 0) is on layer 1 and reaches only bars[0].
    s1.layer = 2;
    s2.layer = 1;
    def.groups.push_back({1, {s1, s2}});
    Place(def);

    // The cast gives null if the definition's isSpecial flag did not lead to a LevelSpecial.
    auto* level = dynamic_cast<nGame::nLevel::LevelSpecial*>(Lvl());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->levelGroups.size(), 1u);
    EXPECT_EQ(S(1)->GetComponent<ScrewSpecial>()->holes.size(), 2u) << "the layer 1 and layer 2 bars of its group";
    EXPECT_EQ(S(2)->GetComponent<ScrewSpecial>()->holes.size(), 1u);
    EXPECT_EQ(S(1)->GetComponent<ScrewSpecial>()->groupID, 1);
    EXPECT_EQ(AnchoredHoles(built.bars[0]), 2);
    EXPECT_EQ(AnchoredHoles(built.bars[1]), 0) << "another group's bar at the same place";
    EXPECT_EQ(AnchoredHoles(built.bars[2]), 1);
    EXPECT_EQ(AnchoredHoles(built.bars[3]), 0) << "a layer above the screw";
    EXPECT_EQ(S(1)->layer, 2) << "the authored layer stands";

    // Leaving the board lets go of every hole the screw pinned.
    Tap(2);
    Step(2);
    EXPECT_NE(S(2)->currentState, gametest::State::InBar);
    EXPECT_TRUE(S(2)->GetComponent<ScrewSpecial>()->holes.empty());
    // Only screw 2's hold is gone. Screw 1 still pins the bar, so the count falls from 2 to 1 and
    // not to 0.
    EXPECT_EQ(AnchoredHoles(built.bars[0]), 1);
}

TEST_F(SpecialBoardTest, FallenBarsGoAtTheSpecialBoardsHeight) {
    nGame::nLevel::LevelDef def;
    def.isSpecial = true;
    def.boxes = {Box(5, {0})};
    def.layers.push_back({0, 1, {GroupBar({-1, 0}, {1, 0}, 1)}});
    auto s = Sc(1, 0, 0, 5);
    s.layer = 0;
    def.groups.push_back({1, {s}});
    Place(def);
    // With no destroy point set, the height falls back to the class constant.
    EXPECT_EQ(Lvl()->DestroyCheck(), nGame::nLevel::LevelSpecial::DESTROY_Y_SPECIAL);
    GameObject* point = GameObject::Create("DestroyPointSpecial");
    point->GetTransform()->SetPosition({0, -7.5f, 0});
    Logic()->destroyPointSpecial = point->GetTransform();
    // The level was not built again in between, so DestroyCheck looks up the point when it is
    // called, and the point's y wins over the constant.
    EXPECT_EQ(Lvl()->DestroyCheck(), -7.5f);
}

}  // namespace
