// The battle pass in the booted game: the season at a home visit, the panel and its claims, the pass from the
// store, and what a kill between the steps leaves.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBattlePass/BattlePassHomeIcon.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nBattlePass/BattlePassRows.h"
#include "game/nGame/nBattlePass/PanelBattlePass.h"
#include "game/nGame/nBattlePass/PopupBuyBattlePass.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "support/TempDir.h"

namespace {

using KRV::BattlePass::BattlePassConfigDatabase;
using KRV::BattlePass::BattlePassHomeIcon;
using KRV::BattlePass::BattlePassManager;
using KRV::BattlePass::PanelBattlePass;
using KRV::BattlePass::PopupBuyBattlePass;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

// Plays the pass through the whole booted game: the tests press objects looked up by name and read
// the outcome from the saved data and the singletons. The accessors fetch those singletons anew at
// each call instead of keeping pointers. Panel() and Icon() can be null, so PanelShown and Badge
// test for that before they look further.
class BattlePassFlow : public gametest::ShopFixture {
protected:
    // A returning player at `level` with the pass switched on, booted to the home screen.
    void BootAt(int level) {
        PrepareReturning(level, "battle_pass");
        Boot();
        ASSERT_EQ(RemoteConfigControl::battle_pass, 1);
    }
    // The result of StepUntil is dropped here, so both conditions are asserted again; without that
    // a panel that failed to come to rest would go unnoticed. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void Settle() {
        StepUntil([] { return PanelShown() && !Panel()->IsAnimating(); });
        ASSERT_TRUE(PanelShown());
        ASSERT_FALSE(Panel()->IsAnimating());
    }
    static KRV::BattlePass::RewardController* GoldCell(int row) {
        return Panel()->listBattlePassReward[row]->goldReward.Get();
    }
    static BattlePassConfigDatabase& Data() { return *BattlePassManager::DataHandler(); }
    static BattlePassHomeIcon* Icon() { return BattlePassManager::Instance()->HomeIcon(); }
    static PanelBattlePass* Panel() { return PanelBattlePass::gInstance(); }
    static bool PanelShown() { return Panel() && Panel()->IsShow(); }
    // Returns the first match in list order, or null. The tests also read null as "not on offer",
    // as with BtnCollectAll after a claim.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // An absent icon, an absent notification object and an inactive one all give "", so a test can
    // compare a single string.
    static std::string Badge() {
        BattlePassHomeIcon* icon = Icon();
        if (!icon || !icon->notificationGO || !icon->notificationGO->ActiveSelf()) return "";
        return icon->txtRewardCount->Text();
    }
};

TEST_F(BattlePassFlow, AHomeVisitAtTheUnlockLevelStartsASeasonAndShowsThePanel) {
    BootAt(29);
    EXPECT_TRUE(Data().IsRunning());
    EXPECT_EQ(BattlePassConfigDatabase::CurUnlock(), 1);
    Settle();
    // A fresh season: milestone 0's free cell can be claimed at once.
    engine::GameObject* all = Find(Panel()->GetGameObject(), "BtnCollectAll");
    ASSERT_TRUE(all);
    const int coins = Coins();
    Press(all);
    EXPECT_GT(Coins(), coins);
    // The key is built from the milestone and whether the cell is gold, so 0 and False mean
    // milestone 0's free cell.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BattlePassGet0False"), 1);
    Step(5);
    EXPECT_FALSE(Find(Panel()->GetGameObject(), "BtnCollectAll"));
    Press(Find(Panel()->GetGameObject(), "BtnClose"));
    ASSERT_TRUE(StepUntil([] { return !PanelShown(); }));
    Step(30);
    // Closed before the first point: the badge asks for a look.
    EXPECT_EQ(Badge(), "!");
}

TEST_F(BattlePassFlow, BelowTheUnlockLevelTheIconIsLockedAndSilent) {
    BootAt(20);
    // No panel is expected, so there is nothing to wait for; these steps give a wrongly opened one
    // time to appear.
    Step(30);
    BattlePassHomeIcon* icon = Icon();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(icon->interactable);
    EXPECT_TRUE(icon->goBattlePassLock->ActiveSelf());
    EXPECT_EQ(Badge(), "");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(BattlePassConfigDatabase::CurUnlock(), 0);
}

TEST_F(BattlePassFlow, TheGoldPassFromTheStoreOpensTheGoldCellsAndRaisesTheLifeCap) {
    BootAt(29);
    Settle();
    // Milestone 0 is already reached at this point, so the gold pass is all that this cell still
    // lacks.
    EXPECT_FALSE(GoldCell(0)->canCollect);
    Press(Find(Panel()->GetGameObject(), "BtnBuyPass"));
    Step(10);
    ASSERT_TRUE(PopupBuyBattlePass::gInstance() && PopupBuyBattlePass::gInstance()->IsShow());
    EXPECT_EQ(PopupBuyBattlePass::gInstance()->priceTxtGold->Text(), "$4.99 (store)");  // the store's own text
    // The answer has to be queued before the press, because the press is what starts the purchase.
    scripted->QueueAnswer(platform::ScriptedStore::Answer::Paid);
    Press(Find(PopupBuyBattlePass::gInstance()->GetGameObject(), "BtnBuyGold"));
    Step(10);
    EXPECT_TRUE(PersistentData::IsPurchaseBattlePass().Value());
    EXPECT_EQ(PersistentData::LiveMax().Value(), 8);
    EXPECT_FALSE(PopupBuyBattlePass::gInstance()->IsShow());
    Settle();
    EXPECT_TRUE(GoldCell(0)->canCollect);
    EXPECT_TRUE(GoldCell(0)->btnCollect->ActiveSelf());
    EXPECT_FALSE(Panel()->btnActivate->ActiveSelf());
    // Owned: the pass is not sold twice in a season.
    EXPECT_FALSE(BattlePassManager::Instance()->BuyGoldPass(true));
}

// Kills the child at a step of a claim or a pass purchase, on files the parent boots again.
class BattlePassKill : public BattlePassFlow {
public:
    // Leaves through _exit, which skips destructors, exit handlers and the test runner's own
    // reporting, much as a kill would. Status 0 means the wanted step was reached, and 3 means the
    // purchase ran past without announcing it.
    [[noreturn]] void RunChild(const std::string& dir, const std::string& step) {
        // The files must be chosen before Init and the boot, so that what the child saves lands
        // where the parent will look.
        UseFiles(dir);
        PersistentData::Init();
        BootAt(29);
        Settle();
        if (step == "claim") {
            Press(Find(Panel()->GetGameObject(), "BtnCollectAll"));
            _exit(0);
        }
        // Set only after the boot has settled, so a step announced during startup cannot end the
        // child early.
        nGame::nShop::IAPController::killPoint = [step](std::string_view at) {
            if (at == step) _exit(0);
        };
        BattlePassManager::Instance()->BuyGoldPass(false);
        platform::StoreSetup::Confirm();
        Step(5);
        _exit(3);
    }
};

// A claim is saved by the time the button press returns. For a purchase the border lies after
// "record": a kill there leaves no pass, while one at "paid", "batch" or "finish" leaves the pass
// owned after the next boot.
TEST_F(BattlePassKill, AKillAfterAClaimOrADeliveryStepPaysOnce) {
    for (const char* step : {"claim", "record", "paid", "batch", "finish"}) {
        SCOPED_TRACE(step);
        testsupport::TempDir dir;
        pid_t pid = fork();
        if (pid == 0) RunChild(dir.Str(), step);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that died from a signal fails WIFEXITED, and one that missed its step fails on
        // status 3.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        PrepareReturning(29, "battle_pass");
        Reboot(dir.Str());
        const bool claim = std::string(step) == "claim";
        const bool paid = !claim && std::string(step) != "record";
        const int coins = Coins();
        // Measured from the default balance: the claim adds 50 coins, and a purchase step adds
        // none.
        EXPECT_EQ(coins - PersistentData::Coin().DefaultValue(), claim ? 50 : 0);
        EXPECT_EQ(PersistentData::IsPurchaseBattlePass().Value(), paid);
        EXPECT_EQ(PersistentData::LiveMax().Value(), paid ? 8 : 5);
        EXPECT_EQ(BattlePassConfigDatabase::CurUnlock(), 1);  // the same season
        // The second boot on the same files shows that nothing is paid again: a claim or delivery
        // replayed at startup would change the coins.
        PrepareReturning(29, "battle_pass");
        Reboot(dir.Str());
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("BattlePassGet0False"), claim ? 1 : 0);
        // Let go of the files before dir goes out of scope, and leave a clean process, since the
        // next fork copies whatever state the parent holds.
        engine::Runtime::Reset();
        engine::PlayerPrefs::UseMemoryStore();
    }
}

}  // namespace
