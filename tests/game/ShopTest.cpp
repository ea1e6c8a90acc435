// The shop end to end on the booted game: the catalogue and its price labels,
// delivery (its order, the purchase flag, exactly once across kills), the
// gift coupon on the rows, the free coins, and the shop reached by pointer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/etc/Utility.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nShop/StoreConfigDatabase.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nHome/UIButtonHome.h"
#include "support/TempDir.h"

using gametest::ShopFixture;
using KRV::Sale::PopupShopOld;
using KRV::Sale::ShopPack_Coin;
using KRV::Sale::ShopPack_Large;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nGame::nShop::IAPController;
using nGame::nShop::StoreConfigDatabase;
using platform::ScriptedStore;
namespace ev = nGame::nGameEvent;

namespace {

// Follows purchases from the press to the finished transaction: a pending record is saved, the
// store is asked, and its answer brings the grant, the purchaser flag, the announcement and the
// finish. Rows are pressed by code or pointer, or a record like this one is handed straight to the
// controller. The scripted store answers from a queue filled beforehand; the kill and pointer
// tests use the local store over a temporary directory, whose dialog must be confirmed. Amounts
// are compared with a reading taken before the purchase or with the default value. The catalogue
// tests run without a booted game.
nGame::nShop::PendingPurchase CoinPack1() {
    nGame::nShop::PendingPurchase p;
    p.storeId = "screwpin.coin_pack_1";
    p.grant = KRV::Sale::GRANT_SHOP_COIN;
    p.entryId = 1;
    return p;
}

constexpr int COIN_PACK_1 = 1;  // 1000 coins
constexpr int BUNDLE_MEGA = 12;
constexpr int SPECIAL_OFFER = 14;
constexpr int REMOVE_ADS = 20;

// --- catalogue ---------------------------------------------------------------------------------

TEST_F(ShopFixture, PriceSaleChoosesTheListAtTheNextRebuildOnly) {
    Boot();
    // Only 1 selects the sale list; 0 and 2 both give the normal one.
    struct Case {
        int priceSale;
        const char* storeId;
    };
    for (Case c :
         {Case{0, "screwpin.coin_pack_1"}, Case{1, "screwpin.coin_pack_1_sale"}, Case{2, "screwpin.coin_pack_1"}}) {
        SCOPED_TRACE(c.priceSale);
        RemoteConfigControl::ABTestingPrice = c.priceSale;
        // Changing the setting alone does nothing: the lookup by id is filled here, from the list
        // chosen at this moment.
        Iap()->InitConfig();
        ASSERT_NE(IAPController::GetConfig(COIN_PACK_1), nullptr);
        EXPECT_EQ(IAPController::GetConfig(COIN_PACK_1)->store_id, c.storeId);
        // Between rebuilds the maps keep answering from the list of the last one.
        RemoteConfigControl::ABTestingPrice = c.priceSale == 1 ? 0 : 1;
        EXPECT_EQ(IAPController::GetConfig(COIN_PACK_1)->store_id, c.storeId);
        // A purchase made under the other list still resolves by its store id.
        EXPECT_NE(Iap()->GetConfig(std::string("screwpin.coin_pack_1_sale")), nullptr);
        // Lookup by store id covers both lists, whichever is active. Lookup by number answers from
        // the active list only, since both lists use the same numbers.
        EXPECT_NE(Iap()->GetConfig(std::string("screwpin.coin_pack_1")), nullptr);
    }
}

TEST(StoreCatalogue, BadRowsAreSkippedAndTheRestKept) {
    struct Case {
        const char* what;
        const char* rows;
        std::vector<int> kept;
    };
    // A bad row costs only itself. With two contents and one count, row 1 goes and row 2 stays.
    // The rule that coins come first is tied to the store id: a drill row named "b" is kept, while
    // one named as a coin pack is dropped.
    const Case cases[] = {
        {"duplicate id, the first kept",
         R"([{"id":1,"store_id":"a","content":["coin"],"count":[1]},{"id":1,"store_id":"b","content":["coin"],"count":[2]}])",
         {1}},
        {"duplicate store id",
         R"([{"id":1,"store_id":"a","content":["coin"],"count":[1]},{"id":2,"store_id":"a","content":["coin"],"count":[2]}])",
         {1}},
        {"fewer counts than contents",
         R"([{"id":1,"store_id":"a","content":["coin","drill"],"count":[1]},{"id":2,"store_id":"b","content":["drill"],"count":[2]}])",
         {2}},
        {"coin pack not starting with coins",
         R"([{"id":1,"store_id":"x.coin_pack_1","content":["drill"],"count":[1]},{"id":2,"store_id":"x.coin_pack_2","content":["coin"],"count":[5]}])",
         {2}},
        {"no store id", R"([{"id":1,"content":["coin"],"count":[1]}])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = std::string(R"({"totalConfig":)") + c.rows + R"(,"saleConfig":[]})";
        auto db = StoreConfigDatabase::FromJsonText(text, "test");
        // A catalogue whose rows were all dropped, as in the last case, is still a catalogue: it
        // is empty, not null.
        ASSERT_TRUE(db);
        std::vector<int> ids;
        for (const auto& row : db->totalConfig)
            ids.push_back(row.id);
        EXPECT_EQ(ids, c.kept);
    }
    // Here the text as a whole is unusable, an array where an object is needed and an object cut
    // short, so there is no catalogue at all.
    EXPECT_FALSE(StoreConfigDatabase::FromJsonText("[1,2]", "test"));
    EXPECT_FALSE(StoreConfigDatabase::FromJsonText("{", "test"));
}

TEST(StoreCatalogue, ShippedListsHoldTheSameIdsAndTheAttributionPacks) {
    StoreConfigDatabase db = StoreConfigDatabase::Load();
    ASSERT_FALSE(db.totalConfig.empty());
    std::vector<int> normal, sale;
    for (const auto& r : db.totalConfig)
        normal.push_back(r.id);
    for (const auto& r : db.saleConfig)
        sale.push_back(r.id);
    // Compares the order as well as the ids. A rebuild swaps one list for the other while the rows
    // keep asking by number, so a number found in one list only would lose its product at the
    // switch.
    EXPECT_EQ(normal, sale);
    for (const char* pack : {"coin_pack_1", "coin_pack_2", "lose_offer_1", "piggy_bank", "remove_ads_bundle"}) {
        bool found = false;
        // Part of the store id is enough, so the prefix in front of the pack's name does not
        // matter.
        for (const auto& r : db.totalConfig)
            found = found || r.store_id.find(pack) != std::string::npos;
        EXPECT_TRUE(found) << pack;
    }
}

TEST_F(ShopFixture, PriceLabelsShowTheFallbackUntilTheStoreReportsPrices) {
    // Must be set before Boot, so that the shop is opened while no price has been reported.
    scripted->SetPrices(ScriptedStore::Prices::Late);
    Boot();
    const auto* entry = IAPController::GetConfig(COIN_PACK_1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(IAPController::PriceLabel(*entry), "$1.99");
    OpenShop();
    ASSERT_NE(RowOf<ShopPack_Coin>(COIN_PACK_1), nullptr);
    EXPECT_EQ(RowOf<ShopPack_Coin>(COIN_PACK_1)->priceTxt->Text(), "$1.99");
    scripted->ReportPrices();
    // The label is worked out at each call, so the same entry gives the store's price as soon as
    // it is reported, with no rebuild in between.
    EXPECT_EQ(IAPController::PriceLabel(*entry), "$1.99 (store)");
    // The special offer sells its sale product: its label shows that product's price.
    ShopPack_Large* offer = RowOf<ShopPack_Large>(SPECIAL_OFFER);
    ASSERT_NE(offer, nullptr);
    // The row is found under 14, but what it sells is entry 15, so the label is held against that
    // entry's price.
    EXPECT_EQ(offer->priceTxtSale->Text(), IAPController::GetConfig(15)->price);
}

// --- delivery ----------------------------------------------------------------------------------

struct DeliveryLog {
    std::vector<std::string> steps;
    // Coins and the purchaser flag are written down as they stand when the event arrives. The text
    // therefore proves the order: had the grant or the flag come later, the old values would be in
    // it.
    void OnIAP(const ev::EventIAPComplete& e) {
        steps.push_back("complete " + e.storeConfig.store_id + " coins=" + std::to_string(ShopFixture::Coins()) +
                        " purchaser=" + (PersistentData::IsPurchaseIAP().Value() ? "1" : "0"));
    }
};

TEST_F(ShopFixture, APaidCoinPackGrantsThenMarksThePurchaserThenAnnouncesAndFinishes) {
    Boot();
    DeliveryLog log;
    ev::EventDispatcher::AddListener(&log, &DeliveryLog::OnIAP);
    OpenShop();
    const int before = Coins();
    scripted->QueueAnswer(ScriptedStore::Answer::Paid);
    RowOf<ShopPack_Coin>(COIN_PACK_1)->OnClickbtnBuy();
    // No frame has run since the press, so the store has not answered yet. This is the one point
    // where the open purchase and its saved record can be seen.
    EXPECT_TRUE(InIAP());
    EXPECT_EQ(IAPController::PendingRecords().size(), 1u) << "the record is saved before the store is asked";
    Step(3);
    // The log is a local object and the dispatcher holds its address, so it has to be taken off
    // before the test ends.
    ev::EventDispatcher::RemoveListener(&log, &DeliveryLog::OnIAP);
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0], "complete screwpin.coin_pack_1 coins=" + std::to_string(before + 1000) + " purchaser=1");
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_FALSE(InIAP());
    EXPECT_TRUE(IAPController::PendingRecords().empty());
    // The transaction stays on the delivered list after the pending record is gone; that list is
    // how a repeated report of it is recognised.
    EXPECT_EQ(IAPController::DeliveredTransactions(), std::vector<std::string>{"tx1"});
    EXPECT_EQ(scripted->Finished(), std::vector<std::string>{"tx1"});
    EXPECT_FALSE(KRV::Sale::SaleManager::Instance()->IsShowPopupShop()) << "a delivery closes the shop";
    bool event = false;
    for (const auto& e : analytics->Events())
        event = event || e.name == "in_app_purchase";
    EXPECT_TRUE(event);
    EXPECT_FALSE(attribution->EventTokens().empty()) << "coin_pack_1 has its attribution token";
}

TEST_F(ShopFixture, EveryAnswerClearsInIAPAndOnlyPaidGrants) {
    struct Case {
        ScriptedStore::Answer answer;
        bool inIAPAfter;
        int coins;
    };
    Boot();
    // Never has to be last: it leaves its purchase open, and while one is open BuyProductID
    // refuses the next, which would fail the cases after it.
    for (Case c : {Case{ScriptedStore::Answer::Cancelled, false, 0}, Case{ScriptedStore::Answer::Failed, false, 0},
                   Case{ScriptedStore::Answer::Paid, false, 1000}, Case{ScriptedStore::Answer::Never, true, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        OpenShop();
        const int before = Coins();
        scripted->QueueAnswer(c.answer);
        // Goes to the controller without a row, so the result hangs on the store's answer alone.
        // True means the purchase was taken on, not that it was paid.
        ASSERT_TRUE(Iap()->BuyProductID(CoinPack1()));
        Step(3);
        EXPECT_EQ(InIAP(), c.inIAPAfter);
        EXPECT_EQ(Coins() - before, c.coins);
    }
    // The unanswered purchase is still open: another press is refused and the store is not asked again.
    const size_t asked = scripted->Journal().size();
    // Refused before the store is reached: the journal of requests keeps its length.
    EXPECT_FALSE(Iap()->BuyProductID(CoinPack1()));
    EXPECT_EQ(scripted->Journal().size(), asked);
}

TEST_F(ShopFixture, ADoublePressBuysOnce) {
    Boot();
    OpenShop();
    const int before = Coins();
    // Two paid answers are ready, so a second purchase that slipped through would be paid as well
    // and show as 2000 coins.
    scripted->QueueAnswer(ScriptedStore::Answer::Paid);
    scripted->QueueAnswer(ScriptedStore::Answer::Paid);
    RowOf<ShopPack_Coin>(COIN_PACK_1)->OnClickbtnBuy();
    // No frame runs between the presses, so the second meets a purchase still waiting for its
    // answer.
    RowOf<ShopPack_Coin>(COIN_PACK_1)->OnClickbtnBuy();
    Step(3);
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(scripted->Finished().size(), 1u);
}

TEST_F(ShopFixture, AStartDeliversWhatTheStoreHoldsPaidAndDropsRecordsItKnowsNothingOf) {
    // An earlier run paid two coin packs; the second was delivered already, the store not yet told.
    engine::PlayerPrefs::SetString(IAPController::PENDING_KEY,
                                   R"([{"storeId":"screwpin.coin_pack_1","grant":"shop_coin","entryId":1},)"
                                   R"({"storeId":"screwpin.coin_pack_3","grant":"shop_coin","entryId":3}])");
    engine::PlayerPrefs::SetString(IAPController::DELIVERED_KEY, R"(["old"])");
    // The second argument is the transaction id, and it alone decides about the grant. "new" is
    // not on the delivered list and pays 1000; "old" is on it and is only finished, without coins.
    scripted->AddPaid("screwpin.coin_pack_1", "new");
    scripted->AddPaid("screwpin.coin_pack_2", "old");
    Boot();
    EXPECT_EQ(Coins(), PersistentData::Coin().DefaultValue() + 1000) << "the new one only";
    // Both are finished, in the order in which the store holds them. Without the finish for "old"
    // the store would go on reporting it at each start.
    EXPECT_EQ(scripted->Finished(), (std::vector<std::string>{"new", "old"}));
    EXPECT_TRUE(IAPController::PendingRecords().empty()) << "the coin_pack_3 record was never paid";
    EXPECT_TRUE(PersistentData::IsPurchaseIAP().Value());
    // A store that lost the finish and reports it again: finished, never granted twice.
    engine::Runtime::Reset();
    // At zero, a grant of any size would show. The start before this one put "new" on the
    // delivered list, and that is what stops it from paying again.
    PersistentData::Coin().SetValue(0);
    scripted->AddPaid("screwpin.coin_pack_1", "new");
    Boot();
    EXPECT_EQ(Coins(), 0);
}

// --- kill points -------------------------------------------------------------------------------

class ShopKill : public ShopFixture {
public:
    // Runs in the forked child and never returns: it ends with 0 at the named step or with 3 if
    // that step is not reached. _exit runs no destructors and no exit handlers, so the files stay
    // as they were at that moment, as after a real kill, and the child does not delete the
    // directory the parent still needs.
    void RunChild(const std::string& dir, const std::string& step, int product) {
        UseFiles(dir);
        // The coupon below is saved state, so that state has to be set up before Boot does it.
        PersistentData::Init();
        if (product == SPECIAL_OFFER) {
            // A running x3 coupon for a player who never bought anything.
            PersistentData::GiftCouponEnd().SetValue(
                PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours(24)));
        }
        Boot();
        // Set only after Boot, so that the start itself cannot trigger it. The step is captured by
        // value, because the function outlives the block that sets it.
        IAPController::killPoint = [step](std::string_view at) {
            if (at == step) _exit(0);
        };
        OpenShop();
        if (product == REMOVE_ADS) {
            KRV::Sale::ShopPack_RemoveAds* row =
                PopupShopOld::gInstance()->GetGameObject()->GetComponentInChildren<KRV::Sale::ShopPack_RemoveAds>(true);
            row->OnClickbtnBuy_1();
        } else if (product == SPECIAL_OFFER) {
            RowOf<ShopPack_Large>(SPECIAL_OFFER)->OnClickbtnBuy();
        } else {
            RowOf<ShopPack_Coin>(product)->OnClickbtnBuy();
        }
        // The local store waits for its dialog before it pays. A child to be killed at "record"
        // has ended before this line, in the press itself, which is why nothing is paid in that
        // case.
        platform::StoreSetup::Confirm();
        Step(5);
        _exit(3);  // the step never came
    }
};

TEST_F(ShopKill, AKillAtAnyStepNeitherLosesNorDoublesTheGrant) {
    for (int product : {COIN_PACK_1, SPECIAL_OFFER, REMOVE_ADS}) {
        // The steps in the order of a purchase: the record is saved, the store has the payment,
        // the grant is written, the transaction is finished. Each of the three products is killed
        // at each of the four, on a fresh directory every time.
        for (const char* step : {"record", "paid", "batch", "finish"}) {
            SCOPED_TRACE(std::to_string(product) + " killed at " + step);
            testsupport::TempDir dir;
            pid_t pid = fork();
            if (pid == 0) RunChild(dir.Str(), step, product);
            int status = 0;
            waitpid(pid, &status, 0);
            // Exit code 0 means the child died where it was told to. Code 3 or an end by signal
            // stops the test, since the files would then say nothing about this step.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

            // The parent never saw the purchase. All it knows comes from the files, as with a new
            // process, and its start has to complete what the child left half done.
            Reboot(dir.Str());
            // At "record" the store had not been asked, so the start must drop the record and
            // grant nothing. From "paid" on the money is taken and the goods are owed.
            const bool paid = std::string(step) != "record";
            EXPECT_TRUE(local->Pending().empty());
            EXPECT_TRUE(IAPController::PendingRecords().empty());
            EXPECT_EQ(PersistentData::IsPurchaseIAP().Value(), paid);
            const int coins = Coins();
            const int drills = PersistentData::CountBoosterDrill().Value();
            const int adsOff = engine::PlayerPrefs::GetInt("Ads_Enable", 0);
            if (product == COIN_PACK_1) {
                // Holds whether the child had written the grant or not: after "paid" the start
                // makes it, after "batch" it must see that it is made already.
                EXPECT_EQ(coins - PersistentData::Coin().DefaultValue(), paid ? 1000 : 0);
            }
            if (product == SPECIAL_OFFER) {
                // The normal product's contents, three times over, and the coupon spent.
                EXPECT_EQ(drills - PersistentData::CountBoosterDrill().DefaultValue(), paid ? 9 : 0);
                auto* data = nGame::nData::UserDataManager::Instance();
                // The coupon goes together with the grant. A purchase that was never paid leaves
                // it running, and the child gave it 24 hours, so it has not lapsed by now.
                EXPECT_EQ(data->Sale().IsHaveCoupon(), !paid);
                EXPECT_EQ(PersistentData::IsSpecialOfferActive().Value(), false);
            }
            if (product == REMOVE_ADS) {
                // Here 1 means that the ads are removed; 0 is the default passed when the key was
                // never written.
                EXPECT_EQ(adsOff, paid ? 1 : 0);
            }

            // Once more on the same files: nothing is granted a second time.
            Reboot(dir.Str());
            EXPECT_EQ(Coins(), coins);
            EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), drills);
            // Lets go of the files before the temporary directory is removed at the end of this
            // round.
            engine::Runtime::Reset();
            engine::PlayerPrefs::UseMemoryStore();
        }
    }
}

// --- coupon ------------------------------------------------------------------------------------

TEST_F(ShopFixture, TheCouponMultipliesEachRowOnceAndIsThenSpent) {
    struct Case {
        const char* what;
        bool coupon, purchaser;
        int multiply;
    };
    for (Case c : {Case{"no coupon", false, false, 1}, Case{"purchaser", true, true, 2},
                   Case{"first-time buyer", true, false, 3}}) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Reset();
        // Each case needs a player without a past: the purchase made in one would mark the player
        // as a purchaser and turn the x3 of the last case into x2.
        engine::PlayerPrefs::UseMemoryStore();
        // Flag and coupon have to be saved before Boot, but the saved state must be initialised
        // before it can take them.
        PersistentData::Init();
        PersistentData::IsPurchaseIAP().SetValue(c.purchaser);
        if (c.coupon)
            PersistentData::GiftCouponEnd().SetValue(
                PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours(2)));
        Boot();
        OpenShop();
        ShopPack_Coin* row = RowOf<ShopPack_Coin>(COIN_PACK_1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->coupon->ActiveSelf(), c.coupon);
        EXPECT_EQ(row->coinTxt->GetGameObject()->ActiveSelf(), !c.coupon);
        if (c.coupon) {
            // For the first-time buyer 1000 * 3 is shown as "3000" beside the old "1000", and the
            // purchase below must grant the same sum as the label says.
            EXPECT_EQ(row->txtCoinSale->Text(), std::to_string(1000 * c.multiply));
            EXPECT_EQ(row->txtCoinOld->Text(), "1000");
            EXPECT_EQ(row->txtMultiply->Text(), "x" + std::to_string(c.multiply));
        }
        const int before = Coins();
        scripted->QueueAnswer(ScriptedStore::Answer::Paid);
        row->OnClickbtnBuy();
        Step(3);
        EXPECT_EQ(Coins() - before, 1000 * c.multiply);
        EXPECT_FALSE(nGame::nData::UserDataManager::Instance()->Sale().IsHaveCoupon());
        // The next purchase is plain.
        OpenShop();
        scripted->QueueAnswer(ScriptedStore::Answer::Paid);
        RowOf<ShopPack_Coin>(COIN_PACK_1)->OnClickbtnBuy();
        Step(3);
        // Counted from before the first purchase: 2000 + 1000 for a purchaser, 3000 + 1000 for a
        // first-time buyer. Had the coupon lasted, the second part would be multiplied too.
        EXPECT_EQ(Coins() - before, 1000 * c.multiply + 1000);
    }
}

TEST_F(ShopFixture, ABundleOutsideTheCouponLeavesItRunning) {
    PersistentData::GiftCouponEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours(2)));
    Boot();
    OpenShop();
    ShopPack_Large* row = RowOf<ShopPack_Large>(BUNDLE_MEGA);
    ASSERT_NE(row, nullptr);
    row->isCouponEffect = false;
    // The row was filled when the shop opened, with the coupon in force, so it has to be refreshed
    // after the flag is changed.
    row->Refresh();
    EXPECT_FALSE(row->coupon->ActiveSelf());
    const int drills = PersistentData::CountBoosterDrill().Value();
    scripted->QueueAnswer(ScriptedStore::Answer::Paid);
    row->OnClickbtnBuy();
    Step(3);
    // The plain contents. This player has not bought before, so with the coupon it would have been
    // 4 * 3 = 12.
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value() - drills, 4);
    EXPECT_TRUE(nGame::nData::UserDataManager::Instance()->Sale().IsHaveCoupon());
}

// --- free coins --------------------------------------------------------------------------------

TEST_F(ShopFixture, FreeCoinsShowFromTheirLevelPayOncePerHourUpToTheDailyCap) {
    Boot();
    // The stored level counts from 0 and the shown one from 1, so 3 is level 4 to the player, and
    // the 4 set further down is the first that gets the offer.
    PersistentData::PlayingLevel().SetValue(3);
    PopupShopOld* shop = OpenShop();
    EXPECT_FALSE(shop->goFreeCoin->ActiveSelf()) << "level 4 shown, the offer starts at 5";
    shop->HHide();
    PersistentData::PlayingLevel().SetValue(4);
    OpenShop();
    // The same popup object is used again after a close, so the pointer from the first opening
    // still holds.
    ASSERT_TRUE(shop->goFreeCoin->ActiveSelf());
    EXPECT_TRUE(shop->btnGetCoin->ActiveSelf());
    const int before = Coins();
    // No video to show: nothing is paid and nothing counted.
    shop->OnClickAdsFreeCoin();
    Step(30);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(PersistentData::CountRewardCoinShopDaily().Value(), 0);

    // Called directly in place of a watched video. The grant checks the wait and the daily cap
    // itself, and the calls further down rely on that.
    shop->GrantFreeCoins();  // the video's reward
    EXPECT_EQ(Coins(), before + PopupShopOld::FREE_COINS);
    EXPECT_EQ(PersistentData::CountRewardCoinShopDaily().Value(), 1);
    EXPECT_FALSE(shop->btnGetCoin->ActiveSelf());
    EXPECT_TRUE(shop->btnCountdown->ActiveSelf());
    // Moves the clock by exactly one second; the 70 frames give the label's routine time to run.
    // The frames do not count towards the wait, or the text would be further on than
    // FREE_COIN_WAIT - 1.
    AdvanceSeconds(1);
    Step(70);
    EXPECT_EQ(shop->txtCountdown->Text(), etc::Utility::ConvertTime(PopupShopOld::FREE_COIN_WAIT - 1));
    // A second reward inside the hour pays nothing.
    shop->GrantFreeCoins();
    EXPECT_EQ(Coins(), before + PopupShopOld::FREE_COINS);
    // After the hour the claim returns while the shop shows.
    AdvanceSeconds(PopupShopOld::FREE_COIN_WAIT - 1);
    Step(70);
    EXPECT_TRUE(shop->btnGetCoin->ActiveSelf());
    // The daily cap is looked at again when the reward comes.
    RemoteConfigControl::monetData.reward_coinshop_daily = 1;
    // The hour is over, so only the cap can refuse: one claim is counted today and the cap is now
    // 1. The button was already showing when the cap changed, which is why the grant has to look
    // for itself.
    shop->GrantFreeCoins();
    EXPECT_EQ(Coins(), before + PopupShopOld::FREE_COINS);
    shop->HHide();
    OpenShop();
    EXPECT_FALSE(shop->goFreeCoin->ActiveSelf());
}

// --- by pointer --------------------------------------------------------------------------------

TEST_F(ShopFixture, ThePlayerBuysACoinPackThroughTheShopTabAndTheStoreDialog) {
    testsupport::TempDir dir;
    // Puts the local store in place of the scripted one, as this test needs a dialog to answer.
    UseFiles(dir.Str());
    PersistentData::Init();
    PersistentData::SessionCount().SetValue(3);  // a later run: the game opens on home
    Boot();
    Step(60);
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    ASSERT_TRUE(home && home->IsShow());
    nUI::nHome::UIButtonHome* tab = nullptr;
    for (auto* b : home->GetGameObject()->GetComponentsInChildren<nUI::nHome::UIButtonHome>(true))
        if (b->typeMenu == nUI::nHome::TypeMenu::Shop) tab = b;
    ASSERT_NE(tab, nullptr);
    // Goes through the event system at the tab's centre, so something lying over the tab would
    // take the press instead.
    Press(tab->GetGameObject());
    Step(40);
    ASSERT_TRUE(KRV::Sale::SaleManager::Instance()->IsShowPopupShop());
    // Cancel comes first because it leaves the shop open for the second round, while a delivery
    // closes it.
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "Buy" : "Cancel");
        const int before = Coins();
        Press(RowOf<ShopPack_Coin>(COIN_PACK_1)->btnBuy->GetGameObject());
        // The dialog is there as soon as the press is done. The price checked next is the local
        // store's own, without the mark the scripted store puts on its prices.
        ASSERT_NE(platform::StoreSetup::Shown(), nullptr);
        EXPECT_EQ(platform::StoreSetup::Shown()->price, "$1.99");
        buy ? platform::StoreSetup::Confirm() : platform::StoreSetup::Cancel();
        Step(3);
        EXPECT_EQ(Coins() - before, buy ? 1000 : 0);
        EXPECT_FALSE(InIAP());
        Step(60);  // the toast fades
    }
    bool event = false;
    for (const auto& e : analytics->Events())
        event = event || e.name == "in_app_purchase";
    EXPECT_TRUE(event);
    // Exactly one token for the two rounds: the cancelled one must not be reported as a purchase.
    EXPECT_EQ(attribution->EventTokens().size(), 1u);
}

}  // namespace
