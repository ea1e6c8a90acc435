// The extra-event hub on the booted game, driven through its screens: the home
// queue's order, the wheel spun and the super spin bought with pointer presses,
// the daily gifts through a video and the free gift, and the welcome-back chest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/nGame/nDailyReward/DailyRewardHomeIcon.h"
#include "game/nGame/nDailyReward/PopupDailyReward.h"
#include "game/nGame/nExtraEvent/ExtraEventManager.h"
#include "game/nGame/nExtraEvent/PopupWellcomeBack.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nLuckyWheel/PopupLuckyWheel.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nReward/PopupReward.h"
#include "lib/qvm/PopupUI.h"

namespace {

using gametest::ShopFixture;
using KRV::DailyReward::DailyRewardHomeIcon;
using KRV::DailyReward::PopupDailyReward;
using KRV::ExtraEvent::ExtraEventManager;
using KRV::ExtraEvent::LuckyWheel::PopupLuckyWheel;
using KRV::ExtraEvent::WellcomeBack::PopupWellcomeBack;
using KRV::ExtraEvent::WellcomeBack::WellcomeBackGift;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using platform::ScriptedStore;
namespace ev = nGame::nGameEvent;

// The battle pass's panel as the queue sees it.
class StandInPass : public lib::qvm::PopupUI<StandInPass> {};

// Runs the hub inside the booted game. A test that boots writes its saved values before Boot when
// the start has to read them, and takes the hub and its popups from their static instances
// afterwards. Popups are then worked by pressing named child objects, and results are read from
// the saved data, so a case covers the path from pointer press to stored value. Time passes only
// through stepped frames or an explicit clock advance.
class ExtraEventHub : public ShopFixture {
protected:
    // The base set-up has to come first, because the values written here override what it leaves
    // behind. Level 12 is well over the lowest level at which the daily reward offers itself,
    // which a later test pins at 8.
    void SetUp() override {
        ShopFixture::SetUp();
        quietDailyReward = false;
        // A returning player past the daily reward's level, so home opens first.
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(12);
    }
    static ExtraEventManager* Hub() { return ExtraEventManager::Instance(); }
    static nUI::GUIManager* Gui() { return nUI::GUIManager::Instance(); }
    // The frame counts here assume 60 frames a second, so the default of 120 is two seconds.
    void Settle(int frames = 120) { Step(frames); }
    // Returns the first object of that name in traversal order, so a name used twice under one
    // root resolves to the earlier one. The root must not be null; PressNamed checks that before
    // calling.
    engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // A null panel and a missing child end in the same assertion, which prints the name looked
    // for. A failed ASSERT leaves only this helper, so the calling test carries on after it.
    void PressNamed(lib::qvm::PanelUI* panel, const std::string& name) {
        engine::GameObject* go = panel ? Find(panel->GetGameObject(), name) : nullptr;
        ASSERT_NE(go, nullptr) << name;
        Press(go);
    }
    // Accepts null, which lets loops poll for a popup that has not been created yet.
    static bool Shows(lib::qvm::PanelUI* p) { return p && p->IsShow(); }
};

// Four popups want the same home visit: the gift for four days away, the daily reward, a pass
// pushed by hand and a ready wheel. They must open in that order and never overlap.
TEST_F(ExtraEventHub, OneVisitShowsWelcomeBackDailyRewardPassAndWheelInThatOrder) {
    PersistentData::LastActiveTime().SetValue(PersistentData::TimeText(gametest::At("2025-03-08T10:00:00Z")));
    PersistentData::Init();  // the start reads the four days away
    // Ten is the progress at which a spin is ready, the same amount that ten wins build up in the
    // next test. Without it the wheel would have no reason to join the queue.
    PersistentData::LuckyWheelProgress().SetValue(10);
    Boot();
    Settle(5);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->DaysAway(), 4);
    // Gui()->Create builds a panel from the template registered under its name, so this must come
    // before the call. The registration is undone at the end so that the name does not stay behind
    // for other tests.
    engine::Templates::Register("StandInPass", [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI("StandInPass", parent);
        go->AddComponent<StandInPass>();
        return go;
    });
    lib::qvm::PanelUI* pass = Gui()->Create("StandInPass", true);
    // The queue opens lower numbers first, so 5 has to fall behind the daily reward and ahead of
    // the wheel for the expected order to hold.
    Gui()->PushPanelToQueue(pass, 5);
    Settle();

    std::vector<std::string> shown;
    lib::qvm::PanelUI* order[] = {Hub()->PopupWellcomeBack(), Hub()->PopupDailyReward(), pass,
                                  Hub()->PopupLuckyWheel()};
    for (lib::qvm::PanelUI* expected : order) {
        // Steps one frame at a time and stops on the first frame that shows the popup, so the
        // overlap check below sees the moment of opening. If the popup is already up after the
        // previous settling, the loop does not run at all.
        for (int f = 0; f < 200 && !Shows(expected); ++f)
            Settle(1);
        ASSERT_TRUE(Shows(expected)) << "after " << shown.size() << " popups";
        for (lib::qvm::PanelUI* other : order) {
            if (other != expected) {
                EXPECT_FALSE(Shows(other)) << "one popup at a time";
            }
        }
        shown.push_back(expected->GetGameObject()->Name());
        // The welcome-back chest needs two presses: the first opens it, 60 frames let the opening
        // play, and the second claims. The other popups are simply hidden, which is enough for the
        // queue to move on.
        if (expected == Hub()->PopupWellcomeBack()) {
            PressNamed(expected, "BtnClaim");
            Settle(60);
            PressNamed(expected, "BtnClaim");
        } else {
            expected->HHide();
        }
        Settle(60);
    }
    engine::Templates::Unregister("StandInPass");
}

// Follows one wheel from earning a spin to buying one. In both spins the prize is stored before
// the wheel stops, so the coin total is compared right after the press and again after the
// animation to catch a second payment.
TEST_F(ExtraEventHub, TenWinsSendHomeAndTheWheelSpinsThenTheSuperSpinIsBought) {
    Boot();
    Settle(5);
    ::GameManager::isBackToHome = false;
    // The flag was cleared just before, so only these wins can have set it again.
    for (int i = 0; i < 10; ++i)
        ev::EventDispatcher::Raise(ev::EventWinGame{});
    EXPECT_TRUE(::GameManager::isBackToHome) << "a ready spin waits at home";
    ::GameManager::isBackToHome = false;

    Hub()->ShowPopupLuckyWheel();
    Settle(30);
    PopupLuckyWheel* wheel = PopupLuckyWheel::gInstance();
    ASSERT_TRUE(Shows(wheel));
    const int before = Coins();
    // The press alone moves the milestone from 0 to 1 and the progress from 10 back to 0. Leaving
    // during the animation can therefore neither lose the spin nor repeat it.
    PressNamed(wheel, "BtnSpinClaim");
    EXPECT_EQ(PersistentData::LuckyWheelMilestone().Value(), 1) << "settled at the press";
    EXPECT_EQ(PersistentData::LuckyWheelProgress().Value(), 0);
    const int afterSpin = Coins();
    // The comparison is "at least" because the prize of this spin is not fixed by the test and
    // need not be coins.
    EXPECT_GE(afterSpin, before) << "granted at the press";
    Settle(60 * 9);  // ten turns and the slow stop
    auto* reward = nUI::nReward::PopupReward::gInstance();
    ASSERT_TRUE(Shows(reward)) << "the reward popup shows what was won";
    // Closing the reward popup brings the wheel back into view, where the super spin offer is
    // checked next.
    PressNamed(reward, "BtnClick");
    Settle(120);
    EXPECT_EQ(Coins(), afterSpin) << "the reward popup only shows the prize";

    // The first milestone offers our wheel 0; the first super spin lands on its slot 0 (2000 coins).
    ASSERT_TRUE(Shows(wheel));
    ASSERT_TRUE(wheel->superGroup->ActiveSelf());
    // The answer has to be queued before the press, since the scripted store uses it for the
    // purchase that the press starts.
    scripted->QueueAnswer(ScriptedStore::Answer::Paid);
    PressNamed(wheel, "BtnBuySuperSpin");
    Settle(3);
    EXPECT_EQ(Coins(), afterSpin + 2000) << "delivered in the store's batch";
    EXPECT_TRUE(PersistentData::LuckyWheelFirstIAP().Value());
    // The coins have arrived while the wheel still turns, so the spin only plays out a result that
    // is already paid.
    EXPECT_TRUE(wheel->isSpinning);
    Settle(60 * 10);
    // The wheel angle runs negative over many turns, so it is negated before the remainder is
    // taken: -3622.5 becomes 3622.5, and less ten full turns that leaves 22.5. Half a degree of
    // tolerance absorbs rounding in the tween.
    EXPECT_NEAR(std::fmod(-wheel->WheelAngle(true), 360.0f), 22.5f, 0.5f) << "stopped on slot 0";
    // After a super spin the wheel closes by itself, and the total still holds exactly one payment
    // of 2000.
    EXPECT_FALSE(Shows(wheel));
    EXPECT_EQ(Coins(), afterSpin + 2000);
}

// The gifts are taken in order, one video each, and the free gift stands apart from them with its
// own timer.
TEST_F(ExtraEventHub, DailyGiftsPayThroughAVideoAndTheFreeGiftCountsDown) {
    Boot();
    Settle(4 * 60);  // the ad network's first loads
    Hub()->ShowDailyReward();
    Settle(30);
    PopupDailyReward* daily = PopupDailyReward::gInstance();
    ASSERT_TRUE(Shows(daily));
    const int before = Coins();
    // With no gift taken yet, only gift 0 is open. A press on gift 1 must not start a video.
    PressNamed(daily, "BtnAdsGift1");  // not its turn
    EXPECT_EQ(Ads::AdsSetup::ShownAd(), nullptr);
    PressNamed(daily, "BtnAdsGift0");
    Settle(3);
    const platform::AdShowing* ad = Ads::AdsSetup::ShownAd();
    ASSERT_NE(ad, nullptr) << "the video plays";
    EXPECT_EQ(Coins(), before) << "nothing before the video paid out";
    // The ad's countdown is in seconds, so it is turned into frames with ten to spare; a countdown
    // of 5 would give 310. Only after it has run is the ad expected to accept closing, and the
    // gift is paid after the close.
    Settle(static_cast<int>(ad->rules.countdown * 60) + 10);
    EXPECT_TRUE(Ads::AdsSetup::CloseShownAd());
    Settle(60);
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(PersistentData::CountDailyReward().Value(), 1);

    // The free gift adds 50 to the 150 from the video. Five frames are far less than a second, so
    // the countdown still reads the full hour.
    PressNamed(daily, "BtnFreeCoin");
    Settle(5);
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_TRUE(daily->btnCountdown->ActiveSelf());
    EXPECT_EQ(daily->txtCountdown->Text(), "01:00:00");
}

// The number on the icon is the four video gifts less those taken, plus one if the free gift is
// ready: 0 taken and ready gives 5, 3 taken and waiting gives 1. The badge and the marker show
// while that number is above zero, and the countdown takes their place at zero.
TEST_F(ExtraEventHub, TheDailyIconFollowsTheGiftsLeft) {
    Boot();
    struct Case {
        int count;
        bool freeReady;
        bool badge;
        std::string remained;
        bool marker;
        bool countdown;
    } cases[] = {
        {0, true, true, "5", true, false},   {0, false, true, "4", true, false}, {3, false, true, "1", true, false},
        {4, false, false, "0", false, true}, {4, true, true, "1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.freeReady ? " ready" : " waiting"));
        PersistentData::CountDailyReward().SetValue(c.count);
        PersistentData::NextFreeDailyRewardTime().SetValue(
            c.freeReady ? Text{""} : Text{PersistentData::TimeText(gametest::At("2025-03-12T10:40:00Z"))});
        DailyRewardHomeIcon* icon = Hub()->DailyRewardHomeIcon();
        ASSERT_NE(icon, nullptr);
        // The saved values are written directly, so the icon is told to read them again before it
        // is examined.
        icon->Refresh();
        Step();
        EXPECT_EQ(icon->goRewardRemained->ActiveSelf(), c.badge);
        EXPECT_EQ(icon->txtRewardRemained->Text(), c.remained);
        EXPECT_EQ(icon->goFreeReward->ActiveSelf(), c.marker);
        EXPECT_EQ(!icon->txtTimeReward->Text().empty(), c.countdown);
        EXPECT_EQ(icon->goTimeReward->ActiveSelf(), c.countdown) << "an empty strip is not shown";
    }
    // The purchase flag is saved before the event goes out, so a listener that reads it already
    // finds a buyer. The frames afterwards give the icon's removal time to take effect.
    PersistentData::IsPurchaseIAP().SetValue(true);
    ev::EventDispatcher::Raise(ev::EventIAPComplete{});
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("DailyRewardHomeIcon"), nullptr) << "gone for a buyer";
}

// The first row passes at exactly level 8. Each refused row then breaks one condition: the level,
// the user type, the purchase or the first load. The last row shows that four taken video gifts do
// not block the popup while the free gift is ready.
TEST_F(ExtraEventHub, TheDailyRewardShowsItselfOnlyForItsPlayers) {
    struct Case {
        const char* who;
        int userType;
        bool buyer;
        bool firstLoad;
        int level;
        int count;
        bool shows;
    } cases[] = {
        {"a player past level 8", 0, false, true, 8, 0, true},
        {"level 7", 0, false, true, 7, 0, false},
        {"a blended user", 1, false, true, 9, 0, false},
        {"a buyer", 0, true, true, 9, 0, false},
        {"a level already started", 0, false, false, 9, 0, false},
        {"all ad gifts taken, free gift ready", 0, false, true, 9, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        PersistentData::UserType().SetValue(c.userType);
        PersistentData::IsPurchaseIAP().SetValue(c.buyer);
        PersistentData::PlayingLevel().SetValue(c.level);
        PersistentData::CountDailyReward().SetValue(c.count);
        ::GameManager::isFirstLoad = c.firstLoad;
        // The check runs on a bare manager without booting the game. Each case gets a new one, so
        // a flag set by an earlier case cannot carry over, and the step after Destroy lets the old
        // one go before the next is made. The static first-load flag is put back after the loop.
        engine::GameObject* go = engine::GameObject::Create("Hub");
        auto* hub = go->AddComponent<ExtraEventManager>();
        hub->CheckAutoShowDailyReward();
        EXPECT_EQ(hub->isAutoShowDailyReward, c.shows);
        engine::Destroy(go);
        Step();
    }
    ::GameManager::isFirstLoad = true;
}

// The gift is saved as soon as it is chosen and leaves the save only when it is paid, so a visit
// cut short before the second tap does not lose it.
TEST_F(ExtraEventHub, AWelcomeBackGiftIsKeptUntilItsSecondTap) {
    PersistentData::LastActiveTime().SetValue(PersistentData::TimeText(gametest::At("2025-03-09T09:00:00Z")));
    // Init reads the last active time, so the time is written first; the days away are counted
    // from it once the game has booted.
    PersistentData::Init();
    Boot();
    Settle(5);
    EXPECT_EQ(Hub()->DaysAway(), 3);
    // Taken before the claim, because the amount is still needed for the comparisons below after
    // Pending() has become empty.
    auto pending = WellcomeBackGift::Pending();
    ASSERT_TRUE(pending) << "saved when chosen";
    const int before = Coins();
    PopupWellcomeBack* popup = nullptr;
    // The instance is looked up again after every frame, since the popup may not exist when the
    // loop begins.
    for (int f = 0; f < 300 && !Shows(popup); ++f) {
        Settle(1);
        popup = PopupWellcomeBack::gInstance();
    }
    ASSERT_TRUE(Shows(popup)) << "the visit shows it first";
    EXPECT_EQ(popup->btnClick_Txt->Text(), "Tap to open");
    PressNamed(popup, "BtnClaim");
    EXPECT_EQ(Coins(), before) << "opening grants nothing";
    Settle(60);
    EXPECT_EQ(popup->btnClick_Txt->Text(), "Tap to claim");
    PressNamed(popup, "BtnClaim");
    EXPECT_EQ(Coins(), before + pending->rewards.front().value) << "granted at the second tap";
    EXPECT_FALSE(WellcomeBackGift::Pending());
    // The popup is still closing here and its button can be pressed once more. This third press
    // must not pay again.
    PressNamed(popup, "BtnClaim");
    Settle(120);
    EXPECT_EQ(Coins(), before + pending->rewards.front().value) << "once";
    EXPECT_FALSE(Shows(popup));
}

// Times use the largest unit that fits and drop the rest: 7200 seconds is 2H, and 90 is 1M with 30
// seconds lost. Coins show the bare amount and boosters an x in front.
TEST_F(ExtraEventHub, GiftLabelsAndTheGridWithoutAChest) {
    using nGame::nConfig::TypeReward;
    struct Case {
        TypeReward type;
        int value;
        const char* text;
    } labels[] = {{TypeReward::heart_unlimited, 7200, "2H"},
                  {TypeReward::heart_unlimited, 90, "1M"},
                  {TypeReward::heart_unlimited, 45, "45S"},
                  {TypeReward::coin, 500, "500"},
                  {TypeReward::hammer, 3, "x3"}};
    for (const Case& c : labels)
        EXPECT_EQ(PopupWellcomeBack::ItemText({c.type, c.value}), c.text);
    // Three columns stand 300 apart around the centre, and rows go down by 300. Item 3 of five
    // wraps to the left of the second row, at (-300, 0).
    const engine::Vector2 five[] = {{-300, 300}, {0, 300}, {300, 300}, {-300, 0}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PopupWellcomeBack::GridPosition(i, 5).x, five[i].x) << i;
        EXPECT_EQ(PopupWellcomeBack::GridPosition(i, 5).y, five[i].y) << i;
    }
    // A single item sits at height 0 and not 300, so the height of the first row depends on how
    // many items there are.
    EXPECT_EQ(PopupWellcomeBack::GridPosition(0, 1).y, 0);
}

}  // namespace

namespace {

// Covers the days away when the game was only paused and never restarted: the resume itself has to
// count them, choose the gift and mark it for the next time home opens.
TEST_F(ExtraEventHub, AResumeAfterDaysAwayBringsAGiftAtTheNextVisit) {
    Boot();
    Settle(5);
    EXPECT_EQ(Hub()->DaysAway(), 0);
    EXPECT_FALSE(Hub()->isShowWellcomeBackInNextHome);
    // Paused now (the lives display stamps the pause), resumed five days later.
    PersistentData::LastActiveTime().SetValue(Now());
    // The pause time is stamped before the clock moves, so the resume finds exactly 5 x 86400
    // seconds between the two.
    AdvanceSeconds(5 * 86400.0);
    engine::Runtime::Get().SendApplicationPause(false);
    EXPECT_EQ(Hub()->DaysAway(), 5);
    EXPECT_TRUE(Hub()->isShowWellcomeBackInNextHome);
    EXPECT_TRUE(WellcomeBackGift::Pending());
}

}  // namespace
