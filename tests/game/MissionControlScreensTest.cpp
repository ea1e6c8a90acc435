// Mission control's screens in the booted game, with pointer presses on a stepped clock: the intro, the icon and
// its badge, the popup's tabs, a claim whose mark flies to its chest and opens it, the chest tooltips, the grand
// chest's premium reward, a notification held for the next home, and a kill after a claim.
#include <gtest/gtest.h>

#include <array>

#include "RaceScreensFixture.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlHomeIcon.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionControl/MissionControlPopups.h"
#include "game/nGame/nMissionControl/MissionScreens.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nTween/TweenManager.h"
#include "support/TempDir.h"

namespace {

using KRV::MissionType;
using KRV::MissionControl::MissionControlDataHandler;
using KRV::MissionControl::MissionControlHomeIcon;
using KRV::MissionControl::MissionControlManager;
using KRV::MissionControl::PopupMissionControl;
using KRV::MissionControl::PopupMissionControlIntro;
using KRV::MissionControl::UIMissionChest;
using KRV::MissionControl::UIMissionControlMission;
using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;

// Drives the booted game from the outside: progress is raised as events, buttons are pressed
// through the pointer, and the results are read from both the data handler and the widgets. The
// static helpers look up the popup, rows and chests afresh at every call, so they can still be
// used after a reboot has replaced the objects. Raise progress before opening from the icon, and
// have the intro out of the way before that.
class MissionControlScreensTest : public gametest::RaceScreensFixture {
protected:
    void SetUp() override {
        RaceScreensFixture::SetUp();
        // The flags and the clock are set here because the tests boot later and the boot has to
        // find them in place; mission control alone is switched out of quiet by this fixture.
        quietTurboRace = true;
        quietMissionControl = false;
        SetNow("2025-03-14T10:00:00Z");  // a Friday: a period runs to Monday
    }
    // The saved session count and level go in before Boot so that the starting game reads them.
    // The 120 steps give home time to open, after which the tests expect a running period.
    void BootAt40() {
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(40);
        Boot();
        Step(120);
    }
    static MissionControlDataHandler* Data() { return MissionControlManager::DataHandler(); }
    static MissionControlManager* Manager() { return MissionControlManager::Instance(); }
    static PopupMissionControl* Popup() { return PopupMissionControl::gInstance(); }
    // Goes through the dispatcher and not straight to the handler, so the manager's listening is
    // tested too. The value is a step added to the type's counter, not a new total.
    static void Progress(MissionType type, int value) {
        ev::EventDispatcher::Raise(ev::EventMissionProgress{{}, type, value});
    }
    // Progress enough for every shown mission of the stage; answers them.
    static std::vector<int> ReachStage(int stage) {
        const std::vector<int> shown = Data()->GetAvailableMissionInStage(stage);
        for (int m : shown) {
            const auto* mission = Data()->GetMissionData(stage, m);
            // Counters belong to a mission type, not to a mission, so the gap is measured again
            // for each one. With goals of 3 and 5 on one type, the first raises 3 and the second
            // just the missing 2.
            const int missing = mission->require - Data()->GetMissionProgress(mission->type);
            // A counter already at or past its goal gives zero or less, and nothing is raised for
            // it.
            if (missing > 0) Progress(mission->type, missing);
        }
        return shown;
    }
    // Null while home is not there or carries no icon, so callers assert it before the first use.
    static MissionControlHomeIcon* Icon() {
        nUI::PanelHome* home = nUI::PanelHome::gInstance();
        auto icons = home ? home->GetGameObject()->GetComponentsInChildren<MissionControlHomeIcon>(false)
                          : std::vector<MissionControlHomeIcon*>{};
        return icons.empty() ? nullptr : icons.front();
    }
    // The shown row of that mission.
    static UIMissionControlMission* Row(int stage, int mission) {
        // A popup that has not been made yet has no rows; the null lets the caller's assertion
        // report it.
        if (!Popup()) return nullptr;
        // Mission indices start again in each stage, so a row is known by stage and mission
        // together.
        for (auto* row : Popup()->GetGameObject()->GetComponentsInChildren<UIMissionControlMission>(false))
            if (row->myStageIdx == stage && row->myMissionIdx == mission) return row;
        return nullptr;
    }
    // Null when the popup or its chest bar is missing.
    static UIMissionChest* Chest(int pointId) {
        auto* bar = Popup() ? Popup()->chestController.Get() : nullptr;
        return bar ? bar->Chest(pointId) : nullptr;
    }
    // Counts what the player sees, the slots switched on, and passes over empty entries. It can
    // lag behind the handler's progress while a mark is in flight.
    static int LitSlots(UIMissionChest* chest) {
        int lit = 0;
        for (const auto& slot : chest->energies)
            if (slot && slot->GetGameObject()->ActiveSelf()) ++lit;
        return lit;
    }
    // Home's queue is shown down to the period's intro, which comes last: the other events' popups are put away.
    void UntilIntro() {
        ASSERT_TRUE(StepUntil(
            [] {
                // Read again at each step, since putting one panel away lets another come to the
                // top.
                lib::qvm::PanelUI* top = nUI::GUIManager::Instance()->TopPanel();
                if (top == PopupMissionControlIntro::gInstance() && Showing(top)) return true;
                // Home stays up because its queue is what brings the intro. Other panels are
                // hidden once they count as showing.
                if (top && top != nUI::PanelHome::gInstance() && Showing(top)) top->HHide();
                return false;
            },
            15));
    }
    // Hides the intro without its play button, which would open the mission popup; the tests can
    // then open that popup by the icon.
    void CloseIntro() {
        UntilIntro();
        PopupMissionControlIntro::gInstance()->HHide();
        Step(30);
    }
    // Needs progress raised beforehand, since the tests expect the icon from then on.
    void OpenFromIcon() {
        ASSERT_NE(Icon(), nullptr);
        Press(Icon()->GetGameObject());
        Step(30);
        ASSERT_TRUE(Showing(Popup()));
    }
    // Takes a mission's index within its stage, as ReachStage answers it, not a position in that
    // list. It does not step after the press, so the caller can look at the moment when the claim
    // is booked and the mark is still flying.
    void ClaimRow(int stage, int mission) {
        UIMissionControlMission* row = Row(stage, mission);
        ASSERT_NE(row, nullptr) << stage << "/" << mission;
        // The claim group shows on a row that is reached and unclaimed. Checking it first keeps a
        // press on a hidden button from looking like a claim that was refused.
        ASSERT_TRUE(row->claimGroup->ActiveSelf()) << stage << "/" << mission;
        Press(row->claimGroup->GetTransform()->Find("BtnClaim")->GetGameObject());
    }
};

TEST(MissionScreens, CountdownRoundsHalvesToEvenAndTheBadgeShowsBangOverCount) {
    using KRV::MissionScreens::RoundSeconds;
    // The halves are exact in binary, so they are true ties: 0.5 and 2.5 go down to the even 0 and
    // 2, while 1.5 goes up to 2. Plain half-up rounding would fail on 0.5 and 2.5.
    for (auto [in, out] : {std::pair{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {59.4f, 59}, {59.6f, 60}})
        EXPECT_EQ(RoundSeconds(in), out) << in;
    // This test has no fixture, so it empties the engine itself before making objects.
    engine::Runtime::Reset();
    auto* badge = engine::GameObject::CreateUI("Badge", nullptr);
    auto* text = engine::GameObject::CreateUI("Text", badge)->AddComponent<engine::Label>();
    struct Case {
        bool exclaim;
        int count;
        bool shown;
        const char* text;
    };
    // Exclaim wins whatever the count, even at 0. Without it a count of 0 hides the badge and
    // leaves the text untouched.
    for (const Case& c :
         {Case{true, 3, true, "!"}, Case{false, 3, true, "3"}, Case{false, 0, false, ""}, Case{true, 0, true, "!"}}) {
        // Clears what the case before wrote: the third case expects an empty text right after the
        // second has put "3" there.
        text->SetText("");
        KRV::MissionScreens::ShowBadge(badge, text, c.exclaim, c.count);
        EXPECT_EQ(badge->ActiveSelf(), c.shown) << c.exclaim << c.count;
        EXPECT_EQ(text->Text(), c.text) << c.exclaim << c.count;
    }
}

// Both features' rows: the claim button, the mark or points it earns and the text never cover one another, and
// all stay inside the row (the widest caption shrinks inside its button, which the layout audit checks).
TEST(MissionScreens, ARowsClaimButtonMarkAndTextStandApart) {
    engine::Runtime::Reset();
    // Both managers register their row templates by name, and that has to happen before
    // Instantiate asks for them, as no game is booted here.
    MissionControlManager::RegisterTemplates();
    KRV::MissionPursuit::MissionPursuitManager::RegisterTemplates();
    // Corners 0 and 2 are opposite ones, so the box reads low x, low y, high x, high y. The two
    // checks below rely on that order.
    auto box = [](engine::GameObject* go) {
        engine::Vector3 c[4];
        go->GetRectTransform()->GetWorldCorners(c);
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    // Two boxes are apart when one ends before the other begins on either axis. Touching edges
    // pass: a box ending at x 100 is apart from one starting at 100.
    auto apart = [](std::array<float, 4> a, std::array<float, 4> b) {
        return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
    };
    // Shared borders count as inside, so a part may fill the row to its edge.
    auto inside = [](std::array<float, 4> a, std::array<float, 4> row) {
        return a[0] >= row[0] && a[1] >= row[1] && a[2] <= row[2] && a[3] <= row[3];
    };
    for (const char* name : {"Missions/ControlRow", "Missions/PursuitRow"}) {
        SCOPED_TRACE(name);
        engine::GameObject* row = engine::Templates::Instantiate(name, engine::GameObject::CreateUI("Page", nullptr));
        ASSERT_NE(row, nullptr);
        engine::Transform* t = row->GetTransform();
        const auto rowBox = box(row);
        const auto claim = box(t->Find("ClaimGroup")->Find("BtnClaim")->GetGameObject());
        const auto mark = box(t->Find("PointIcon")->GetGameObject());
        const auto text = box(t->Find("TxtDescription")->GetGameObject());
        const auto bar = box(t->Find("Doing")->GetGameObject());
        EXPECT_TRUE(apart(claim, mark));
        EXPECT_TRUE(apart(text, mark));
        EXPECT_TRUE(apart(text, claim));
        EXPECT_TRUE(apart(bar, claim));
        for (const auto& part : {claim, mark, text, bar})
            EXPECT_TRUE(inside(part, rowBox));
    }
}

TEST_F(MissionControlScreensTest, TheIntroStartsThePopupAndATabSlidesToItsStage) {
    BootAt40();
    ASSERT_TRUE(Data()->IsActive());
    UntilIntro();
    auto* intro = PopupMissionControlIntro::gInstance();
    // Adding 0.5 before the cast rounds the seconds to the nearest whole, as the cast alone would
    // cut 59.6 to 59. Friday 10:00 to Monday 00:00 is 62 hours, or 223200 seconds at the start.
    EXPECT_EQ(intro->txtTimeCounter->Text(), etc::Utility::ConvertTime(static_cast<int>(Data()->TimeLeft() + 0.5f)));
    PressIn(intro, "BtnPlay");
    EXPECT_FALSE(Showing(intro));
    EXPECT_FALSE(Manager()->isShowIntroInNextHome) << "seen: not queued again";
    ASSERT_TRUE(Showing(Popup()));
    auto* stages = Popup()->stageController.Get();
    EXPECT_EQ(stages->SelectedStage(), 0);
    // Stage 0 is the resting place of the container; the slide checked below is measured from
    // here.
    EXPECT_FLOAT_EQ(stages->stageContainer->anchoredPosition.x, 0);

    // The tabs are taken in the order they are found, which has to be the stage order for tabs[2]
    // to mean stage 2. The size check makes sure that no other toggle has slipped in.
    std::vector<engine::GameObject*> tabs;
    for (auto* t : Popup()->GetGameObject()->GetComponentsInChildren<lib::qvm::UIToggleButton>(false))
        tabs.push_back(t->GetGameObject());
    ASSERT_EQ(tabs.size(), Data()->stages.size());
    Press(tabs[2]);
    Step(30);
    EXPECT_EQ(stages->SelectedStage(), 2);
    // The pages lie side by side and the container moves left by one page width per stage, so
    // stage 2 sits at minus two widths. The 30 steps before let the slide finish.
    EXPECT_FLOAT_EQ(stages->stageContainer->anchoredPosition.x, -2 * stages->stageUIWidth);
    EXPECT_TRUE(Find(Popup(), "Selected")) << "the chosen tab shows its look";
    PressIn(Popup(), "BtnClose");
    EXPECT_FALSE(Showing(Popup()));
}

TEST_F(MissionControlScreensTest, ClaimsFromTheIconFlyTheirMarksAndTheChestOpensWhenTheFillingOneLands) {
    BootAt40();
    CloseIntro();
    const std::vector<int> shown = ReachStage(0);
    ASSERT_NE(Icon(), nullptr) << "made on the progress";
    EXPECT_TRUE(Icon()->noti->ActiveSelf());
    EXPECT_EQ(Icon()->notiTxt->Text(), std::to_string(Data()->CountCompletableMission()));
    OpenFromIcon();

    // Taken before the first claim, so the sums below hold the chest's 100 coins and nothing from
    // the boot.
    const int coins = Coins();
    UIMissionChest* chest = Chest(0);
    ASSERT_NE(chest, nullptr);
    const int slots = static_cast<int>(chest->energies.size());
    const int require = chest->config.pointRequire;
    // A claim is worth one point and lights one slot, so the chest's requirement has to equal its
    // slot count for the arithmetic in the loop to hold.
    ASSERT_EQ(require, slots);
    ASSERT_GT(static_cast<int>(shown.size()), require) << "the fixture has a claim past the chest's slots";
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        SCOPED_TRACE(i);
        ClaimRow(0, shown[static_cast<size_t>(i)]);
        EXPECT_TRUE(Row(0, shown[static_cast<size_t>(i)])->completeGroup->ActiveSelf());
        // Claim i has just been pressed and its mark has not landed, so the i earlier ones are
        // lit. With 3 slots and 4 claims the counts before landing are 0, 1, 2, 3 and after
        // landing 1, 2, 3, 3.
        EXPECT_EQ(LitSlots(chest), std::min(i, slots)) << "the mark is still flying";
        // The index starts at 0, so i + 1 claims have been made. The coins are booked at once, but
        // the picture of the chest waits for the mark.
        if (i + 1 == require) {
            EXPECT_EQ(Coins(), coins + 100) << "paid at the claim that fills it";
            EXPECT_FALSE(chest->open->ActiveSelf()) << "opened when the mark lands";
        }
        // Long enough for the mark to reach its slot before the next claim starts another.
        Step(150);
        // A claim past the slots lands on the chest itself and lights nothing.
        EXPECT_EQ(LitSlots(chest), std::min(i + 1, slots));
    }
    EXPECT_TRUE(chest->open->ActiveSelf());
    EXPECT_FALSE(chest->close->ActiveSelf());
    EXPECT_EQ(Coins(), coins + 100) << "paid once";
    // The chest was not pressed: the claim that filled it also collected it.
    EXPECT_TRUE(Data()->IsChestCollected(0));
    EXPECT_EQ(Find(Popup(), "FlyPoint"), nullptr) << "the flying marks are gone";

    // Its tooltip now says it was claimed; an unpaid chest lists its rewards.
    Press(chest->GetGameObject());
    Step(10);
    // One tooltip serves the whole bar, so the same pointer is read after both chest presses and
    // its text has to change.
    auto* tip = Popup()->chestController->chestToolTip.Get();
    EXPECT_EQ(tip->txtDescription->Text(), nLocalization::LocalizationController::GetText("UI_CLAIMED_CHEST"));
    EXPECT_FALSE(tip->itemContainer->ActiveSelf());
    Press(Chest(1)->GetGameObject());
    Step(10);
    EXPECT_EQ(tip->txtDescription->Text(),
              nLocalization::LocalizationController::GetText(Data()->GetChestConfig(1)->description));
    EXPECT_TRUE(tip->itemContainer->ActiveSelf());

    PressIn(Popup(), "BtnClose");
    EXPECT_FALSE(Icon()->noti->ActiveSelf()) << "nothing left to claim";
}

TEST_F(MissionControlScreensTest, TheGrandChestShowsBangThenItsPremiumRewardAndClosesThePopup) {
    BootAt40();
    CloseIntro();
    Progress(MissionType::WinLevel, 3);
    // Writes the three chests as collected straight into the saved text. The handler holds its own
    // copy, so LoadData has to read it in, and CheckHomeIcon then brings the badge up to date.
    PersistentData::MissionControlCollected().SetValue(etc::Text{R"({"chestCollected":[0,1,2]})"});
    Data()->LoadData();
    Manager()->CheckHomeIcon();
    // The count has to be above zero, or the bang would not prove that it takes the number's
    // place.
    ASSERT_GT(Data()->CountCompletableMission(), 0);
    EXPECT_EQ(Icon()->notiTxt->Text(), "!") << "the grand chest over the count";
    OpenFromIcon();
    // Further steps for the claim button's pop-in, whose final scale is checked below.
    Step(30);
    engine::GameObject* claim = Find(Popup(), "BtnClaimGrand");
    ASSERT_NE(claim, nullptr);
    EXPECT_FLOAT_EQ(claim->GetTransform()->LocalScale().x, 1) << "popped in";

    const int coins = Coins();
    Press(claim);
    Step(30);
    EXPECT_FALSE(Showing(Popup()));
    auto* reward = nUI::nReward::PopupReward::gInstance();
    ASSERT_TRUE(Showing(reward));
    EXPECT_EQ(reward->position, "chest_mission_control");
    ASSERT_TRUE(reward->myChest);
    EXPECT_EQ(reward->myChest->Name(), "ChestUI_RedPremium") << "the premium red chest";
    // The press opens the reward popup but leaves the grand chest uncollected in the data. The tap
    // on the reward popup books it and pays the 500 coins together.
    EXPECT_FALSE(Data()->IsCollectedGrandChest()) << "booked at the claim";
    TapRewardPopup();
    EXPECT_TRUE(Data()->IsCollectedGrandChest());
    EXPECT_EQ(Coins(), coins + 500);
    // With the grand chest booked, the refreshed badge falls back to the number of claimable
    // missions.
    Manager()->CheckHomeIcon();
    EXPECT_EQ(Icon()->notiTxt->Text(), std::to_string(Data()->CountCompletableMission()));
}

TEST_F(MissionControlScreensTest, ALevelsNotificationWaitsForTheNextHome) {
    BootAt40();
    CloseIntro();
    auto* banner = nUI::nTween::TweenManager::instance()->tweenMissionNotification();
    ASSERT_NE(banner, nullptr);
    nUI::PanelHome::gInstance()->HHide();  // as in a level
    Step(30);
    // The banner may still hold earlier entries, so the test compares with this size and not with
    // zero.
    const size_t before = banner->notificationDatas.size();
    Progress(MissionType::WinLevel, 3);
    ASSERT_EQ(Manager()->notifications.size(), 1u) << "held while home is away";
    EXPECT_EQ(banner->notificationDatas.size(), before);
    nUI::PanelHome::gInstance()->SShow();
    // The test shows home by hand and raises the opening event itself; by the next step the
    // manager has to have passed its held notification on.
    ev::EventDispatcher::Raise(ev::EventHomeOpen{});
    Step();
    EXPECT_TRUE(Manager()->notifications.empty());
    // The banner may already have taken the entry off its list to show it, so an active banner
    // counts as one entry.
    ASSERT_GE(banner->notificationDatas.size() + (banner->GetGameObject()->ActiveSelf() ? 1 : 0), before + 1);
}

TEST_F(MissionControlScreensTest, AKillAfterAClaimKeepsTheClaimAndNeverRepaysTheChest) {
    testsupport::TempDir dir;
    // The order matters: the runtime is emptied, storage is pointed at the directory, and the
    // saved values are set up on it before BootAt40 writes the level and session.
    engine::Runtime::Reset();
    UseFiles(dir.Str());
    PersistentData::Init();
    BootAt40();
    CloseIntro();
    const std::vector<int> shown = ReachStage(0);
    OpenFromIcon();
    // No steps between the claims, so their marks are still under way when the game is killed.
    for (int m : shown)
        ClaimRow(0, m);
    // Read after the claims, so it already holds the chest's payment. The same sum after the
    // restart shows that the payment was saved and not made twice.
    const int coins = Coins();
    Reboot(dir.Str());  // killed with the last mark in flight
    Step(120);
    EXPECT_EQ(Coins(), coins);
    ASSERT_TRUE(Data()->IsActive());
    EXPECT_TRUE(Data()->IsChestCollected(0));
    // Progress counts the claims past the slots as well, unlike the lit slots checked further
    // down, which stop at the chest's slot count.
    EXPECT_EQ(Data()->GetChestProgress(0), static_cast<int>(shown.size()));
    EXPECT_FALSE(Manager()->isShowIntroInNextHome) << "a restart forgets the intro, the period goes on";
    // Opened through the manager, so the rows and the chest are built anew from the saved claims.
    Manager()->ShowPopupMissionControl();
    Step(30);
    for (int m : shown) {
        ASSERT_NE(Row(0, m), nullptr);
        EXPECT_TRUE(Row(0, m)->completeGroup->ActiveSelf()) << m;
    }
    EXPECT_TRUE(Chest(0)->open->ActiveSelf());
    EXPECT_EQ(LitSlots(Chest(0)), static_cast<int>(Chest(0)->energies.size())) << "every slot lit, none past them";
    EXPECT_EQ(Coins(), coins);
}

}  // namespace
