// The daily reward's rules on a stepped calendar: the ad gifts in order, the
// hourly free gift, the unlock, and saved values that cannot be ours.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace {

using gametest::At;
using KRV::DailyReward::DailyRewardDataHandler;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nGame::nRemoteConfig::RemoteConfigControl;

class DailyRewardRulesTest : public gametest::GameFixture {
protected:
    // Reads the saved balance afresh on each call, so a test compares it with an earlier reading
    // and need not know the fixture's starting balance.
    static int Coins() { return PersistentData::Coin().Value(); }
};

TEST_F(DailyRewardRulesTest, AdGiftsPayInOrderOnceEach) {
    const int before = Coins();
    // The slot must equal the number of gifts already taken. With none taken only slot 0 can pay,
    // and a refused call must leave the balance alone.
    EXPECT_FALSE(DailyRewardDataHandler::PayAdGift(1, nullptr)) << "a later slot does not pay before slot 0";
    EXPECT_EQ(Coins(), before);
    ASSERT_TRUE(DailyRewardDataHandler::PayAdGift(0, nullptr));
    EXPECT_EQ(Coins(), before + 150);
    // The first payout moved the count to 1, so slot 0 is now behind it and a repeated call for
    // the same video pays nothing.
    EXPECT_FALSE(DailyRewardDataHandler::PayAdGift(0, nullptr)) << "a second payout of the same video";
    EXPECT_EQ(Coins(), before + 150);
    ASSERT_TRUE(DailyRewardDataHandler::PayAdGift(1, nullptr));
    ASSERT_TRUE(DailyRewardDataHandler::PayAdGift(2, nullptr));
    ASSERT_TRUE(DailyRewardDataHandler::PayAdGift(3, nullptr));
    EXPECT_EQ(Coins(), before + 150 + 200 + 250);
    EXPECT_EQ(DailyRewardDataHandler::Count(), 4);
    EXPECT_FALSE(DailyRewardDataHandler::PayAdGift(4, nullptr)) << "no fifth gift";

    // A new process on the same saved state keeps what was taken.
    PersistentData::Init();
    EXPECT_EQ(DailyRewardDataHandler::Count(), 4);
    EXPECT_EQ(Coins(), before + 600);
}

TEST_F(DailyRewardRulesTest, UnlimitedLivesSlotExtendsARunningSpanAndGivesALife) {
    PersistentData::CountDailyReward().SetValue(2);
    PersistentData::Live().SetValue(0);
    PersistentData::LiveUnlimitedEnd().SetValue(Text{"2025-03-12T10:10:00Z"});  // ten minutes left
    ASSERT_TRUE(DailyRewardDataHandler::PayAdGift(2, nullptr));
    // The fixture's clock reads 10:00 and the gift is worth fifteen minutes. They are added to the
    // saved end while it still lies ahead, so 10:10 becomes 10:25, not 10:15.
    EXPECT_EQ(PersistentData::GetTime(PersistentData::LiveUnlimitedEnd().Value()), At("2025-03-12T10:25:00Z"));
    EXPECT_EQ(PersistentData::Live().Value(), 1);

    // An ended span starts from now.
    PersistentData::CountDailyReward().SetValue(2);
    // Starting from 3 lives shows the other side of the life gift: 0 became 1 above, but here the
    // number must stay at 3.
    PersistentData::Live().SetValue(3);
    PersistentData::LiveUnlimitedEnd().SetValue(Text{"2025-03-01T00:00:00Z"});
    ASSERT_TRUE(DailyRewardDataHandler::PayAdGift(2, nullptr));
    EXPECT_EQ(PersistentData::GetTime(PersistentData::LiveUnlimitedEnd().Value()), At("2025-03-12T10:15:00Z"));
    EXPECT_EQ(PersistentData::Live().Value(), 3);
}

TEST_F(DailyRewardRulesTest, TheFreeGiftWaitsAnHourAfterEachTake) {
    const int before = Coins();
    EXPECT_TRUE(DailyRewardDataHandler::IsFreeDailyRewardReady());
    ASSERT_TRUE(DailyRewardDataHandler::TakeFreeGift(nullptr));
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(PersistentData::CountRewardCoinShopDaily().Value(), 1);
    EXPECT_EQ(DailyRewardDataHandler::NextTimeReward(), 3600);
    EXPECT_FALSE(DailyRewardDataHandler::TakeFreeGift(nullptr)) << "twice within the hour";
    AdvanceSeconds(3599.4);
    // After 3599.4 seconds 0.6 remain, and they are reported as 1, not cut to 0, so the countdown
    // does not show zero while the gift is still refused.
    EXPECT_EQ(DailyRewardDataHandler::NextTimeReward(), 1);
    EXPECT_FALSE(DailyRewardDataHandler::IsFreeDailyRewardReady());
    AdvanceSeconds(0.6);
    EXPECT_TRUE(DailyRewardDataHandler::IsFreeDailyRewardReady());
    ASSERT_TRUE(DailyRewardDataHandler::TakeFreeGift(nullptr));
    EXPECT_EQ(Coins(), before + 100);
}

TEST_F(DailyRewardRulesTest, SavedValuesThatCannotBeOursReadAsDefaults) {
    struct Case {
        int count;
        // What Count() must return. Possible counts run from 0 to 4, and a value outside falls
        // back to 0, not to the nearest limit, so 5 reads as 0 and not as 4.
        int reads;
    } counts[] = {{-1, 0}, {5, 0}, {4, 4}, {0, 0}, {1000, 0}};
    for (const Case& c : counts) {
        PersistentData::CountDailyReward().SetValue(c.count);
        EXPECT_EQ(DailyRewardDataHandler::Count(), c.reads) << c.count;
    }
    struct TimeCase {
        // Seen from 10:00, the longest wait a take can write is 3600 seconds. A time 3601 seconds
        // ahead is therefore treated as no wait, and a far-off value cannot lock the gift for
        // years.
        const char* saved;
        bool ready;
    } times[] = {
        {"", true},
        {"garbage", true},
        {"2025-03-12T10:59:00Z", false},  // 59 minutes ahead: a real wait
        {"2025-03-12T11:00:01Z", true},   // over an hour ahead: not one we wrote
        {"2030-01-01T00:00:00Z", true},
        {"2025-03-12T09:00:00Z", true},
    };
    for (const TimeCase& t : times) {
        PersistentData::NextFreeDailyRewardTime().SetValue(Text{t.saved});
        EXPECT_EQ(DailyRewardDataHandler::IsFreeDailyRewardReady(), t.ready) << t.saved;
    }
}

TEST_F(DailyRewardRulesTest, UnlocksAtItsLevelAndNeverForABuyer) {
    DailyRewardDataHandler daily;
    const int lv = RemoteConfigControl::monetData.reward_dlstep_lv;
    // The stored level is compared one below the configured one: with a setting of 10, a stored 8
    // is still locked and a stored 9 unlocks.
    PersistentData::PlayingLevel().SetValue(lv - 2);
    EXPECT_FALSE(daily.IsUnlock());
    PersistentData::PlayingLevel().SetValue(lv - 1);
    EXPECT_TRUE(daily.IsUnlock());
    PersistentData::IsPurchaseIAP().SetValue(true);
    EXPECT_FALSE(daily.IsUnlock());
}

TEST_F(DailyRewardRulesTest, RemainedCountsTheFreeGiftAndTheAdGiftsLeft) {
    struct Case {
        int count;
        bool freeReady;
        // Four minus the count, plus one if the free gift is ready: a count of 3 with the gift
        // ready gives 1 + 1 = 2.
        int remained;
    } cases[] = {{0, true, 5}, {0, false, 4}, {3, true, 2}, {4, false, 0}, {4, true, 1}};
    for (const Case& c : cases) {
        PersistentData::CountDailyReward().SetValue(c.count);
        // Empty text means no wait. 10:30 is thirty minutes ahead, inside the hour that a saved
        // wait may last, so it holds the gift back instead of being discarded.
        PersistentData::NextFreeDailyRewardTime().SetValue(Text{c.freeReady ? "" : "2025-03-12T10:30:00Z"});
        EXPECT_EQ(DailyRewardDataHandler::Remained(), c.remained) << c.count << " " << c.freeReady;
    }
}

}  // namespace
