// The home screen: its level strip with special and hard levels, the Play
// button's dress, the order of feature icons, the icons' countdown schedule,
// the opening event and the banner room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nBoot/UISceneTransition.h"
#include "game/nUI/nHome/BannerSafeArea.h"
#include "game/nUI/nHome/UIHomeIcon.h"

using nGame::nController::GameManager;
using nGame::nData::PersistentData;
using nUI::PanelHome;
using nUI::nHome::LevelProgress;
using nUI::nHome::UIHomeIcon;
namespace ev = nGame::nGameEvent;

namespace {

// An icon whose feature ends at a set unscaled time.
class CountIcon : public UIHomeIcon {
public:
    double endAt = 0;
    int ended = 0;
    // Time left is worked out from the unscaled clock on each call, so stepping frames makes it
    // fall and it turns negative once the end has passed.
    float TimeLeft() const override { return static_cast<float>(endAt - engine::Time::UnscaledTime()); }
    std::function<void()> OnTimeEnd() const override {
        // The base method is const, so the cast is needed to count how often the end runs. The
        // callback holds a plain pointer and must not run after the icon is destroyed.
        auto* self = const_cast<CountIcon*>(this);
        return [self] { ++self->ended; };
    }
};

// Serves both as the factory behind the "TestIcon" template and as a direct way to make an icon;
// the countdown tests pass a null parent because they need no home screen.
engine::GameObject* MakeIcon(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("TestIcon", parent);
    go->GetRectTransform()->sizeDelta = {160, 160};
    auto* icon = go->AddComponent<CountIcon>();
    engine::GameObject* label = engine::GameObject::CreateUI("Time", go);
    // The countdown writes into this label, so it has to be connected by hand here, as no prefab
    // does it.
    icon->txtTime = label->AddComponent<engine::Label>();
    return go;
}

class Home : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameManager::ResetRunFlags();
        // With an empty level table hard levels come from the fallback rule, every fourth level,
        // which the expected looks below depend on.
        nGame::nRemoteConfig::RemoteConfigControl::listLevelDatas.clear();
        nGame::nRemoteConfig::RemoteConfigControl::isHardCorePlayer = 0;
        nGame::nController::PlayScene::CreateControllers();
        engine::GameObject* canvasGo = engine::GameObject::CreateUI("CanvasScreen");
        canvasGo->AddComponent<engine::CanvasScaler>();
        canvas = canvasGo->AddComponent<engine::Canvas>();
        engine::Templates::Register("TestIcon", MakeIcon);
        // Counts home openings. The listener is not removed here; the base TearDown clears the
        // whole dispatcher.
        ev::EventDispatcher::AddListener(this, &Home::OnHomeOpen);
    }
    void TearDown() override {
        engine::Templates::Unregister("TestIcon");
        GameFixture::TearDown();
    }
    void OnHomeOpen(const ev::EventHomeOpen&) { ++opens; }

    PanelHome* MakeHome() {
        PanelHome* home = PanelHome::Create(canvas->GetGameObject());
        Step();  // the strip is built before the first frame
        return home;
    }
    // Reduces the strip to text in display order: a node with its special part active gives "S"
    // plus its label, any other gives its number. An "S" alone therefore means a special node
    // whose label is empty.
    static std::vector<std::string> Numbers(const PanelHome& home) {
        std::vector<std::string> out;
        for (const auto& node : home.listLevelProgress) {
            LevelProgress* n = node.Get();
            if (n->specialLevel && n->specialLevel->ActiveSelf())
                out.push_back("S" + n->txtLevelLock->Text());
            else
                out.push_back(n->Number());
        }
        return out;
    }

    engine::Canvas* canvas = nullptr;
    int opens = 0;
};

TEST_F(Home, TheStripPutsTheSpecialNodeBeforeItsLevelAndRenumbersOnOpening) {
    // The saved level is one below the level shown, so 9 makes level 10 the first node. Special
    // level 12 lies within the strip, so an extra node goes in before it, making six nodes instead
    // of five.
    PersistentData::PlayingLevel().SetValue(9);
    PersistentData::SpecialLevel().SetValue(12);
    PanelHome* home = MakeHome();
    ASSERT_EQ(home->listLevelProgress.size(), 6u);
    // The special node keeps the template's empty label until the first opening renumbers it.
    EXPECT_EQ(Numbers(*home), (std::vector<std::string>{"10", "11", "S", "12", "13", "14"}));
    // Index 3 holds level 12 because the special node takes index 2; index 4 is then level 13,
    // which is not hard.
    LevelProgress* twelve = home->listLevelProgress[3].Get();
    EXPECT_TRUE(twelve->goHardTxt->ActiveSelf()) << "with no level table every fourth level is hard";
    engine::Label* hardTag = twelve->goHardTxt->GetComponentInChildren<engine::Label>(true);
    ASSERT_NE(hardTag, nullptr);
    EXPECT_EQ(hardTag->Text(), nLocalization::LocalizationController::GetText("HARD")) << "in the player's language";
    EXPECT_EQ(twelve->imgLock->sprite, home->levelIconSpr[3]);
    EXPECT_EQ(twelve->txtLevelLock->color, twelve->colorHard);
    EXPECT_FALSE(home->listLevelProgress[4]->goHardTxt->ActiveSelf());
    EXPECT_TRUE(home->listLevelProgress[0]->goCurrent->ActiveSelf());
    EXPECT_FALSE(home->listLevelProgress[1]->goCurrent->ActiveSelf());
    // Opening renumbers the strip, and the special node takes the number of the node before it,
    // 11.
    home->SShow();
    EXPECT_EQ(Numbers(*home), (std::vector<std::string>{"10", "11", "S11", "12", "13", "14"}));
    EXPECT_EQ(opens, 1) << "one EventHomeOpen per opening, with the transition skipped";
}

TEST_F(Home, OnlyASpecialNodeInTheStripShiftsTheNumbersAfterIt) {
    struct Case {
        int playing, special;
        std::vector<std::string> shown;
    };
    // In the first case the special node leads the strip, so it has no earlier number to take and
    // its label stays empty even after opening. In the other two the special level is outside the
    // strip, behind or beyond it, and five plain nodes remain.
    for (const Case& c : {Case{9, 10, {"S", "10", "11", "12", "13", "14"}},  // the current level is special
                          Case{15, 10, {"16", "17", "18", "19", "20"}},      // one already behind the player
                          Case{9, 40, {"10", "11", "12", "13", "14"}}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << " special " << c.special);
        PersistentData::PlayingLevel().SetValue(c.playing);
        PersistentData::SpecialLevel().SetValue(c.special);
        PanelHome* home = MakeHome();
        home->SShow();
        EXPECT_EQ(Numbers(*home), c.shown);
        // The step after Destroy gives the removal a frame to take effect before the next case
        // builds its home.
        engine::Destroy(home->GetGameObject());
        Step();
    }
}

TEST_F(Home, ThePlayButtonIsDressedByTheCurrentLevel) {
    struct Case {
        int playingLevel;
        int special;
        int look;
        bool badge;
    };
    // Saved levels 0, 7 and 11 are shown as 1, 8 and 12. Level 8 is hard by the every-fourth rule
    // and gets look 1. Level 12 would be hard as well but is also the special level, and the
    // special look 2 wins.
    for (const Case& c : {Case{0, 10, 0, false}, Case{7, 10, 1, false}, Case{11, 12, 2, true}}) {
        SCOPED_TRACE(c.playingLevel);
        PersistentData::PlayingLevel().SetValue(c.playingLevel);
        PersistentData::SpecialLevel().SetValue(c.special);
        PanelHome* home = MakeHome();
        EXPECT_EQ(home->imgPlayBtn->sprite, home->playBtnSpr[c.look]);
        EXPECT_EQ(home->txtPlay->color, home->colorTextPlay[c.look]);
        EXPECT_EQ(home->goSpecialLevel->ActiveSelf(), c.badge);
        // The play text moves to the top when the special badge is shown, and is centred
        // otherwise.
        EXPECT_EQ(home->txtPlay->alignV,
                  c.badge ? engine::Label::VerticalAlign::Top : engine::Label::VerticalAlign::Middle);
        engine::DestroyImmediate(home->GetGameObject());
        // The panel is reached through a static instance, which has to be reset by hand after the
        // object is destroyed so that it does not stay behind for the next case.
        PanelHome::SetInstance(nullptr);
    }
}

TEST_F(Home, IconsTakeTheirPlaceInTheSideColumns) {
    PanelHome* home = MakeHome();
    struct Made {
        std::string name;
        bool left;
        int order;
    };
    // As the features make them, in an arbitrary order of first use.
    const std::vector<Made> made = {{"BoatRace", true, -1},  {"BattlePass", false, 0}, {"WinStreak", true, -1},
                                    {"LuckyWheel", true, 0}, {"PiggyBank", false, -1}, {"DailyReward", true, 1},
                                    {"Coupon", false, -1}};
    for (const Made& m : made)
        home->CreateHomeIcon("TestIcon", m.left, m.order)->SetName(m.name);
    auto names = [](engine::Transform* t) {
        std::vector<std::string> out;
        for (int i = 0; i < t->ChildCount(); ++i)
            out.push_back(t->GetChild(i)->GetGameObject()->Name());
        return out;
    };
    EXPECT_EQ(names(home->leftIconContainer.Get()),
              (std::vector<std::string>{"LuckyWheel", "DailyReward", "BoatRace", "WinStreak"}));
    EXPECT_EQ(names(home->rightIconContainer.Get()), (std::vector<std::string>{"BattlePass", "PiggyBank", "Coupon"}));
}

TEST_F(Home, TheScrewCollectionSpacerPushesOrderedIconsDownByOne) {
    PanelHome* home = MakeHome();
    home->CreateHomeIcon("TestIcon", true, -1)->SetName("BoatRace");
    // Besides the icon at the top, this call puts a spacer of the same size first in both side
    // columns, even in the right one, which is still empty.
    engine::GameObject* top = home->CreateScrewCollection("TestIcon", {300, 120});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetTransform()->Parent(), home->topIconContainer.Get());
    EXPECT_TRUE(home->isHaveScrewCollection);
    // Order 1 becomes index 2 because the spacer holds index 0; BoatRace, appended earlier, is at
    // 1.
    engine::GameObject* daily = home->CreateHomeIcon("TestIcon", true, 1);
    EXPECT_EQ(daily->GetTransform()->GetSiblingIndex(), 2);
    EXPECT_EQ(home->leftIconContainer->GetChild(0)->GetGameObject()->Name(), "Screw Collection Fit");
    EXPECT_EQ(home->rightIconContainer->GetChild(0)->GetGameObject()->Name(), "Screw Collection Fit");
    EXPECT_EQ(home->rightIconContainer->GetChild(0)->GetGameObject()->GetRectTransform()->sizeDelta,
              (engine::Vector2{300, 120}));
}

TEST_F(Home, ACountdownRefreshesHourlyWhenFarFromTheEndThenEverySecond) {
    engine::GameObject* go = MakeIcon(nullptr);
    auto* icon = go->GetComponent<CountIcon>();
    Step();
    // 100000 seconds is above the 90000 limit, so the slow hourly refresh applies.
    icon->endAt = engine::Time::UnscaledTime() + 100000;
    icon->StartTime();
    const std::string first = icon->txtTime->Text();
    EXPECT_EQ(first, etc::Utility::ConvertTime(100000));
    Step(120, 1.0);  // two minutes
    EXPECT_EQ(icon->txtTime->Text(), first) << "more than 90000 s left: once an hour";
    // Together with the 120 seconds before, 3620 seconds have passed, just over an hour, so one
    // refresh is due.
    Step(3500, 1.0);
    EXPECT_NE(icon->txtTime->Text(), first);

    // Starting again replaces the hourly wait with the new end. The text shows whole seconds: 3.4
    // left reads as 3, and one second later 2.4 reads as 2.
    icon->endAt = engine::Time::UnscaledTime() + 3.4;
    icon->StartTime();
    EXPECT_EQ(icon->txtTime->Text(), etc::Utility::ConvertTime(3));
    Step(1, 1.0);
    EXPECT_EQ(icon->txtTime->Text(), etc::Utility::ConvertTime(2));
    // Three more seconds take the time left from 2.4 to about -0.6, so the end is passed within
    // these steps.
    Step(3, 1.0);
    EXPECT_EQ(icon->ended, 1);
    EXPECT_FALSE(icon->IsCounting());
    Step(5, 1.0);
    EXPECT_EQ(icon->ended, 1) << "the end runs once";
}

TEST_F(Home, AnInactiveIconIgnoresStartTimeAndALanguageChangeRedraws) {
    engine::GameObject* go = MakeIcon(nullptr);
    auto* icon = go->GetComponent<CountIcon>();
    Step();
    icon->endAt = engine::Time::UnscaledTime() + 500;
    go->SetActive(false);
    icon->StartTime();
    EXPECT_FALSE(icon->IsCounting());
    go->SetActive(true);
    // A marker text that no countdown would produce, so any redraw after the language change is
    // noticed.
    icon->txtTime->SetText("old");
    nLocalization::LocalizationController::SelectLanguage("German");
    EXPECT_NE(icon->txtTime->Text(), "old");
    EXPECT_TRUE(icon->IsCounting());
    // Puts the language back, as the fixture's tests expect English texts.
    nLocalization::LocalizationController::SelectLanguage("English");
}

TEST_F(Home, OpeningThroughTheTransitionRaisesTheOpeningOnceWhenItCompletes) {
    // The transition object has to exist before SShow, which then waits for it.
    nUI::nBoot::UISceneTransition::Create();
    PanelHome* home = MakeHome();
    // The reset flags in SetUp skip the transition, so it must be switched on explicitly here.
    GameManager::skipSceneTransition = false;
    home->SShow();
    EXPECT_FALSE(home->IsShow());
    EXPECT_EQ(opens, 0);
    // Until the transition gets far enough, the panel is neither shown nor announced; 65 frames
    // are enough for both.
    Step(65);
    EXPECT_TRUE(home->IsShow());
    EXPECT_EQ(opens, 1);
    // The extra frames let the transition finish and show that its end does not raise a second
    // opening.
    Step(120);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(nUI::nBoot::UISceneTransition::instance()->IsShow());
}

TEST_F(Home, TheBannerRoomFollowsTheRemoveAdsFlag) {
    for (int adsRemoved : {0, 1}) {
        SCOPED_TRACE(adsRemoved);
        // Despite its name, a value of 1 under this key means that ads are removed, so the banner
        // room is expected only for 0.
        engine::PlayerPrefs::SetInt("Ads_Enable", adsRemoved);
        PanelHome* home = MakeHome();
        home->SShow();
        // Layout is read after two frames, once the banner area has had time to resize its spacer.
        Step(2);
        auto* banner = home->GetGameObject()->GetComponentInChildren<nUI::nHome::BannerSafeArea>();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(nUI::nHome::BannerSafeArea::IsHavingBanner(), adsRemoved == 0);
        EXPECT_EQ(banner->adsBannerArea->ActiveSelf(), adsRemoved == 0);
        engine::RectTransform* space = banner->updateContents.at(0).Get();
        // The spacer is as tall as the banner when there is one, and collapses to zero height when
        // ads are removed, so the content gets the room back.
        EXPECT_FLOAT_EQ(space->Size().y, adsRemoved ? 0.0f : banner->bannerHeight);
        engine::DestroyImmediate(home->GetGameObject());
        PanelHome::SetInstance(nullptr);
    }
}

}  // namespace
