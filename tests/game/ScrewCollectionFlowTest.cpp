// The screw collection in the booted game: the intro, the widget, and the count-in of won screws.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"
#include "game/nGame/nScrewCollection/ScrewCollectionManager.h"
#include "game/nGame/nScrewCollection/ScrewCollectionScreens.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/UIIngame.h"
#include "support/TempDir.h"

namespace {

using KRV::ScrewCollection::PopupScrewCollectionIntro;
using KRV::ScrewCollection::ScrewCollectionManager;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nGame::nRemoteConfig::RemoteConfigControl;

// Boots the game with a saved state of the screw collection and steps it until home has shown the
// intro or counted the won screws into milestones. Week, progress and pending screws are written
// before the boot, because the count-in starts by itself once home is up. While it runs the HUD's
// mask is up, so a test waits for the pending count to reach 0 and for the mask to fall. The kill
// test runs its first part in a forked child and continues from the files that child left.
class ScrewCollectionFlow : public gametest::ShopFixture {
protected:
    // Starts as a returning player with the collection switched on. The check afterwards rules out
    // a test that passes only because the event was off.
    void BootAt(int level) {
        PrepareReturning(level, "screw_collector_active");
        Boot();
        ASSERT_EQ(RemoteConfigControl::screw_collector_active, 1);
    }
    // The popup may not exist yet, which counts as not shown, so this can be polled from the first
    // frame.
    static bool IntroShown() {
        return PopupScrewCollectionIntro::gInstance() && PopupScrewCollectionIntro::gInstance()->IsShow();
    }
    // A HUD or mask that does not exist yet counts as down.
    static bool MaskShown() {
        auto* hud = nUI::UIIngame::Instance();
        return hud && hud->goMask && hud->goMask->ActiveSelf();
    }
};

// No win is needed to join: the home visit opens the week by itself, ending on the coming Monday,
// and queues the intro.
TEST_F(ScrewCollectionFlow, APlayerPastTheOpeningJoinsAtTheFirstVisitAndSeesTheIntro) {
    BootAt(20);
    EXPECT_TRUE(PersistentData::IsScrewCollectionActive().Value());
    EXPECT_EQ(PersistentData::ScrewCollectionEnd().Value(), Text{"2025-03-17T00:00:00Z"});
    ASSERT_TRUE(StepUntil(IntroShown));
    auto* icon = ScrewCollectionManager::Instance()->FindHomeIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->txtScrewCollectionProgress->Text(), "0");
}

TEST_F(ScrewCollectionFlow, PendingScrewsFlyInAndCountIntoMilestones) {
    PersistentData::IsScrewCollectionActive().SetValue(true);
    PersistentData::ScrewCollectionEnd().SetValue(Text{"2025-03-17T00:00:00Z"});
    PersistentData::CurScrewCollectionProgress().SetValue(25);
    PersistentData::ScrewCollected().SetValue(45);  // 30 reach milestone 1, 35 milestone 2, 5 go on
    // Read before the boot, as the count-in pays during it.
    const int coins = Coins();
    BootAt(20);
    // The pending count drops to 0 before the display has finished, so the mask is awaited
    // separately.
    ASSERT_TRUE(StepUntil([] { return PersistentData::ScrewCollected().Value() == 0; }));
    ASSERT_TRUE(StepUntil([] { return !MaskShown(); }, 5));
    // Milestone 1 takes 5 of the 45 screws (25 + 5 = 30), milestone 2 takes 35, and the 5 left
    // stand against the next target of 40.
    EXPECT_EQ(PersistentData::CurScrewCollectionUnlock().Value(), 2);
    EXPECT_EQ(PersistentData::CurScrewCollectionProgress().Value(), 5);
    EXPECT_EQ(Coins(), coins + 20);  // and a hammer
    auto* icon = ScrewCollectionManager::Instance()->FindHomeIcon();
    ASSERT_TRUE(icon);
    // The target label carries its own slash, so the two texts join to "5/40".
    EXPECT_EQ(icon->txtScrewCollectionProgress->Text() + icon->txtScrewCollectionTarget->Text(), "5/40");
}

TEST_F(ScrewCollectionFlow, AKillMidStepNeitherLosesNorRepeatsARewardAndTheMaskIsDown) {
    testsupport::TempDir dir;
    // The child is ended in mid-step, which the test process could not do to itself. Only what has
    // reached the files in dir survives it.
    pid_t pid = fork();
    if (pid == 0) {
        UseFiles(dir.Str());
        PersistentData::Init();
        PersistentData::IsScrewCollectionActive().SetValue(true);
        PersistentData::ScrewCollectionEnd().SetValue(Text{"2025-03-17T00:00:00Z"});
        PersistentData::CurScrewCollectionProgress().SetValue(25);
        PersistentData::ScrewCollected().SetValue(45);
        BootAt(20);
        // Inside the first step's 0.6 s: its milestone is saved, its display is not done.
        StepUntil([] { return PersistentData::CurScrewCollectionUnlock().Value() == 1; });
        // _exit leaves at once, without destructors or exit handlers, like a kill. Status 0
        // confirms the moment was right: mask up and exactly one milestone saved. Anything else
        // gives 3.
        _exit(MaskShown() && PersistentData::CurScrewCollectionUnlock().Value() == 1 ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    // Reads the child's files before any boot, so the values are those at the kill and not those
    // of the resumed count-in.
    const int coinsAtKill = [&] {
        UseFiles(dir.Str());
        PersistentData::Init();
        return Coins();
    }();
    // The child began with an empty store, so its coins are the default plus milestone 1's reward
    // of 20.
    EXPECT_EQ(coinsAtKill - PersistentData::Coin().DefaultValue(), 20);
    EXPECT_EQ(PersistentData::ScrewCollected().Value(), 40);  // what the step left
    // A second start on the same files: the runtime is cleared so that only saved data carries
    // over.
    engine::Runtime::Reset();
    UseFiles(dir.Str());
    PersistentData::Init();
    const int hammers = PersistentData::CountBoosterHammer().Value();
    BootAt(20);
    // The new run must finish the 40 screws and bring the mask down by itself.
    ASSERT_TRUE(StepUntil([] { return PersistentData::ScrewCollected().Value() == 0 && !MaskShown(); }));
    EXPECT_EQ(PersistentData::CurScrewCollectionUnlock().Value(), 2);
    EXPECT_EQ(PersistentData::CurScrewCollectionProgress().Value(), 5);
    // Milestone 1 was paid before the kill and is not paid again; milestone 2's hammer comes
    // exactly once.
    EXPECT_EQ(Coins(), coinsAtKill);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), hammers + 1);
}

}  // namespace
