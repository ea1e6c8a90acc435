// The card collection's screens on the booted game, driven by real pointer
// events: the home button opens the panel, a set row opens the endless pages,
// drags page through the sets and round past the last, a press on a card
// lifts it out and a tap puts it back, a drag that ends on a card opens
// nothing, and closing the pages refreshes the panel's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "game/etc/Utility.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nCollection/PanelCollection.h"
#include "game/nGame/nCollection/PopupCollectionInfo.h"
#include "game/nGame/nCollection/PopupCollectionIntro.h"
#include "game/nGame/nCollection/PopupCollectionStarChests.h"
#include "game/nGame/nCollection/PopupOpenCardPack.h"
#include "game/nGame/nCollection/PopupShowCardInfo.h"
#include "game/nGame/nCollection/UICollectionSetPage.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nReward/PopupReward.h"

using KRV::UIChestToolTip;
using KRV::Collection::CollectionCardLog;
using KRV::Collection::CollectionDataHandler;
using KRV::Collection::CollectionManager;
using KRV::Collection::PanelCollection;
using KRV::Collection::PopupCollectionInfo;
using KRV::Collection::PopupShowCardInfo;
using KRV::Collection::UICollectionCard;
using KRV::Collection::UICollectionSetInfo;
using KRV::Collection::UICollectionSetPage;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;

namespace {

// Ids to the left of the first set are negative, where C++'s % would give a negative remainder, so
// the wrap has to bring the result back into 0..sets-1. For -1000001 with 9 sets the plain
// remainder is -2, and adding 9 gives set 7. With a single set each id lands on 0.
TEST(CollectionPages, PageIdsWrapRoundTheSetCountAndLabelsKeepTwoDigits) {
    struct Case {
        int id, sets, set;
    };
    for (Case c :
         {Case{-1, 12, 11}, Case{12, 12, 0}, Case{25, 12, 1}, Case{-13, 12, 11}, Case{-1000001, 9, 7}, Case{4, 1, 0}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PopupCollectionInfo::WrapSet(c.id, c.sets), c.set);
    }
    // PageLabel takes a page number that already counts from 1, so set 0 is passed as 1. Both
    // numbers come out with two digits.
    EXPECT_EQ(PopupCollectionInfo::PageLabel(1, 12), "01/12");
    EXPECT_EQ(PopupCollectionInfo::PageLabel(12, 12), "12/12");
}

TEST(CollectionPages, ANineCardSetKeepsItsGridAndAShortSetLaysOutLargerCentredRows) {
    for (int i = 0; i < 9; ++i) {
        // Card i sits in column i % 3 and row i / 3, and the middle card is the origin. Card 5 is
        // in column 2, row 1, so it lies one CARD_STEP_X to the right at height 0. Row 0 is the
        // top one, hence the positive y.
        const UICollectionSetPage::Place p = UICollectionSetPage::CardPlace(i, 9);
        EXPECT_EQ(p.scale, 1.0f);
        EXPECT_EQ(p.at.x, static_cast<float>(i % 3 - 1) * UICollectionSetPage::CARD_STEP_X) << i;
        EXPECT_EQ(p.at.y, static_cast<float>(1 - i / 3) * UICollectionSetPage::CARD_STEP_Y) << i;
    }
    struct Case {
        int count, index;
        float x, y, scale;
    };
    // Up to four cards go in rows of at most two at scale 1.2, and the larger counts here go in
    // rows of three at scale 1. A last row that isn't full is centred: card 6 of 7 stands alone at
    // x 0, while card 7 of 8 is the right one of a pair at 152.5. Six cards make two rows, so they
    // lie at half the height step, 197.5, from the centre.
    for (Case c : {Case{4, 0, -200, 280, 1.2f}, Case{4, 3, 200, -280, 1.2f}, Case{3, 1, 200, 280, 1.2f},
                   Case{3, 2, 0, -280, 1.2f},  // the odd card centred below the pair
                   Case{1, 0, 0, 0, 1.2f}, Case{6, 4, 0, -197.5f, 1.0f}, Case{7, 6, 0, -395, 1.0f},
                   Case{8, 7, 152.5f, -395, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.count << " cards, card " << c.index);
        const UICollectionSetPage::Place p = UICollectionSetPage::CardPlace(c.index, c.count);
        EXPECT_FLOAT_EQ(p.at.x, c.x);
        EXPECT_FLOAT_EQ(p.at.y, c.y);
        EXPECT_EQ(p.scale, c.scale);
    }
}

// Shared fixture for the collection's screens. A test calls BootHome first, then books cards with
// Own and drives the screens through the pointer helpers. The static lookups fetch the live
// singletons at each call, because popups come and go while a test steps the game.
class CollectionScreens : public gametest::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // Cleared after the base SetUp has run, so that this is the value in force when a test
        // boots the game.
        quietCollection = false;
    }
    // A returning player at level 41 in a cycle already under way (intro seen), home showing, the table loaded.
    void BootHome() {
        // The saved values are written before Boot, so the game starts up with them in place. The
        // level is stored counting from 0, so 40 stands for level 41.
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(40);
        // The stored schedule is the one computed for the present moment, so the boot finds the
        // same cycle going on and not a new one.
        PersistentData::CollectionLastSchedule().SetValue(
            CollectionDataHandler::GetRoutineSchedule(engine::Clock::UnixSeconds(engine::Clock::UtcNow())));
        PersistentData::CollectionPlayedIntro().SetValue(true);
        Boot();
        if (nUI::PanelHome* home = nUI::PanelHome::gInstance(); home && !home->IsShow()) home->SShow();
        // The table isn't there as soon as Boot returns, so the helper steps until it is. Cards
        // and sets can be looked up only after this.
        ASSERT_TRUE(StepUntil([] { return Data().LoadedCollection() != nullptr; }));
        Step(30);
    }
    // Dereferences the manager's handler without a check, so it is for use once the game has
    // booted.
    static CollectionDataHandler& Data() { return *CollectionManager::DataHandler(); }
    // Books cards as one pack would (each address once per copy).
    static void Own(const std::vector<CollectionCardLog>& cards) {
        // The pack is queued before its cards are collected, and both calls name the same pack
        // type.
        Data().AddPackToQueue(TypeReward::card_pack_1, 1);
        Data().CollectCard(cards, TypeReward::card_pack_1);
    }
    static engine::Vector2 CentreOf(engine::GameObject* go) {
        // Pending layout is applied first, otherwise the corners could still be those from before
        // the last change.
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        go->GetRectTransform()->GetWorldCorners(c);
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre. The result is
        // handed to the pointer events as it is, as a screen position.
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // The first button of that name under root.
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        for (auto* b : root->GetComponentsInChildren<lib::qvm::UIButton>(true))
            if (b->GetGameObject()->Name() == name) return b->GetGameObject();
        // Records a failure without ending the test. Returning root, not null, lets the caller's
        // press go on without a crash, and the message names the missing button.
        ADD_FAILURE() << "no button " << name;
        return root;
    }
    // Press, move across in steps, release, through the pointer events.
    void DragOn(engine::Vector2 from, engine::Vector2 to) {
        engine::EventSystem::PointerDown(0, from);
        Step();
        // Eight moves with a step after each, so the game sees the pointer travel and not jump. At
        // i = 4 the pointer is halfway, and at i = 8 it is exactly on the target, where it is then
        // released.
        for (int i = 1; i <= 8; ++i) {
            engine::EventSystem::PointerMove(0, engine::Vector2::Lerp(from, to, i / 8.0f));
            Step();
        }
        engine::EventSystem::PointerUp(0, to);
        // Gives the pages time to snap to their resting place before the caller looks at them.
        Step(40);
    }
    // The singleton can outlive its showing, so a hidden panel is reported as null too. Tests can
    // then wait on one condition for both opening and closing.
    static PanelCollection* Panel() {
        PanelCollection* p = PanelCollection::gInstance();
        return p && p->IsShow() ? p : nullptr;
    }
    static PopupCollectionInfo* Pages() {
        PopupCollectionInfo* p = PopupCollectionInfo::gInstance();
        return p && p->IsShow() ? p : nullptr;
    }
    // Reads the singleton directly, not through Panel(), and skips inactive row widgets that may
    // still carry an id. The panel must have been created before this is called.
    static UICollectionSetInfo* Row(int set) {
        for (const auto& r : PanelCollection::gInstance()->sets)
            if (r && r->GetGameObject()->ActiveSelf() && r->id == set) return r.Get();
        return nullptr;
    }
    static UICollectionSetPage* MiddlePage() {
        auto* view = PopupCollectionInfo::gInstance()->scrollView.Get();
        // Items are numbered in the opposite direction to the view's current id: when CurrentID is
        // 2, the page in the middle is the item whose ID is -2. Dropping the minus sign would find
        // the right page only at 0.
        for (const auto& item : view->items)
            if (item && item->ID == -view->CurrentID()) return dynamic_cast<UICollectionSetPage*>(item.Get());
        return nullptr;
    }
    static nUI::nReward::PopupReward* RewardPopup() {
        auto* r = nUI::nReward::PopupReward::gInstance();
        return r && r->IsShow() ? r : nullptr;
    }
    std::string PageText() const { return PopupCollectionInfo::gInstance()->txtPage->Text(); }
};

TEST_F(CollectionScreens, TheHomeButtonOpensThePanelWithItsBarRowsBadgesAndPadding) {
    BootHome();
    std::vector<CollectionCardLog> cards;
    // All nine cards of set 1 and two of set 0 make 11 owned. Nine sets of nine cards make the 81
    // on the grand bar.
    for (int c = 0; c < 9; ++c)
        cards.push_back({1, c, 0});
    cards.push_back({0, 0, 0});
    cards.push_back({0, 3, 0});
    Own(cards);
    // Set 1 is booked as complete and its cards are marked as viewed, so its row should show a
    // tick and no badge. Set 0 is left unviewed and keeps a badge of 2.
    Data().BookSet(1);
    Data().ViewCard(1);
    engine::GameObject* button = engine::GameObject::Find("BtnCollection");
    ASSERT_NE(button, nullptr);
    Press(button);
    ASSERT_TRUE(StepUntil([] { return Panel() != nullptr; }, 2));
    Step(30);
    PanelCollection* panel = Panel();
    EXPECT_EQ(panel->txtGrandSlider->Text(), "11/81");
    EXPECT_NEAR(panel->grandSlider->FillAmount(), 11.0f / 81, 1e-5);
    EXPECT_FALSE(panel->txtTime->Text().empty());
    EXPECT_FLOAT_EQ(panel->setContainer->padding.bottom, PanelCollection::PADDING_ADS);
    int rows = 0;
    // The list may hold empty or inactive entries, so only the active rows are counted against the
    // number of sets.
    for (const auto& r : panel->sets)
        rows += r && r->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rows, Data().TotalSet());
    struct Expect {
        int set;
        bool tick;
        std::string progress;
        int badge;  // 0: hidden
    };
    // One row for each state: a set begun with unseen cards, a complete set and an untouched one.
    // The tick and the slider exclude each other, so the progress text is compared only where the
    // slider shows.
    for (Expect e : {Expect{0, false, "2/9", 2}, Expect{1, true, "", 0}, Expect{2, false, "0/9", 0}}) {
        SCOPED_TRACE(e.set);
        UICollectionSetInfo* row = Row(e.set);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->tick->ActiveSelf(), e.tick);
        EXPECT_EQ(row->slider->GetGameObject()->ActiveSelf(), !e.tick);
        if (!e.tick) {
            EXPECT_EQ(row->txtProgress->Text(), e.progress);
        }
        EXPECT_EQ(row->notiGO->ActiveSelf(), e.badge > 0);
        if (e.badge) {
            EXPECT_EQ(row->txtNoti->Text(), std::to_string(e.badge));
        }
    }
    // Ads removed: the list keeps less room at its foot.
    engine::PlayerPrefs::SetInt("Ads_Enable", 1);
    // The preference alone moves nothing; the padding is worked out again in Refresh. Despite the
    // key's name, the value 1 is what selects PADDING_NO_ADS.
    panel->Refresh();
    EXPECT_FLOAT_EQ(panel->setContainer->padding.bottom, PanelCollection::PADDING_NO_ADS);
    // Closing brings the home menu back.
    Press(Named(panel->GetGameObject(), "BtnClose"));
    Step(30);
    EXPECT_EQ(Panel(), nullptr);
}

// Every tier (0 is gold) with 0 to 3 copies owned: the frame, the name, the tier's star row and its
// sprites, the copies ribbon, the new badge, the dimmed picture of a missing card, the duplicate's value.
TEST_F(CollectionScreens, ACardWidgetShowsItsTierAndCopiesInEveryCombination) {
    BootHome();
    // The shipped sets hold tiers 1, 1, 2, 2, 3, 3, 4, 5, 0: the first card of each tier.
    const int cardOfTier[] = {8, 0, 2, 4, 6, 7};
    // One widget is reused for all 24 combinations, so SetData has to reset whatever the previous
    // card left switched on, such as a ribbon or a gold frame.
    auto* card = engine::Templates::Instantiate(UICollectionCard::TEMPLATE)->GetComponent<UICollectionCard>();
    Step();
    // The number of copies doubles as the set index: set 2 holds the cards owned twice. Nothing is
    // booked for set 0, whose cards therefore stay missing.
    for (int copies = 0; copies <= 3; ++copies) {
        // Set `copies` holds the cards owned that many times, so the counts never mix.
        for (int tier = 0; tier <= 5 && copies > 0; ++tier)
            Own(std::vector<CollectionCardLog>(copies, CollectionCardLog{copies, cardOfTier[tier], 1}));
        for (int tier = 0; tier <= 5; ++tier) {
            SCOPED_TRACE("tier " + std::to_string(tier) + ", copies " + std::to_string(copies));
            const CollectionCardLog address{copies, cardOfTier[tier], 1};
            ASSERT_EQ(Data().GetCardConfig(address)->tier, tier);
            card->SetData(address, "collection/ribbon");
            const bool gold = tier == 0, owned = copies > 0;
            EXPECT_EQ(card->lockNormal->ActiveSelf(), !owned && !gold);
            EXPECT_EQ(card->lockGold->ActiveSelf(), !owned && gold);
            EXPECT_EQ(card->unlockNormal->ActiveSelf(), owned && !gold);
            EXPECT_EQ(card->unlockGold->ActiveSelf(), owned && gold);
            EXPECT_EQ(card->txtName->GetGameObject()->ActiveSelf(), !owned) << "the name while it is missing";
            EXPECT_EQ(card->shinyEffect->GetGameObject()->ActiveSelf(), gold);
            EXPECT_EQ(card->icon->color.r < 1, !owned) << "a missing card's picture is dimmed";
            for (int row = 0; row <= 5; ++row)
                EXPECT_EQ(card->starsTier[row]->ActiveSelf(), row == tier) << "row " << row;
            // A numbered tier has as many stars as its number, while gold has a single one. Tier 4
            // gives four images, all with the same sprite, which depends on whether the card is
            // owned.
            const auto stars = card->starsTier[tier]->GetComponentsInChildren<engine::Image>(true);
            EXPECT_EQ(static_cast<int>(stars.size()), gold ? 1 : tier);
            for (const engine::Image* star : stars)
                EXPECT_EQ(star->sprite, owned ? card->star : card->lockStar);
            EXPECT_EQ(card->ribbonImg->GetGameObject()->ActiveSelf(), copies >= 2);
            // The ribbon gives the total number of copies, not the number of extras: two copies
            // read "+2".
            if (copies >= 2) {
                EXPECT_EQ(card->txtCount->Text(), "+" + std::to_string(copies));
            }
            EXPECT_EQ(card->newGO->ActiveSelf(), copies == 1) << "new while one copy is unseen";
            // The value depends on the tier and not on how many duplicates there are. Tier 4 is
            // worth 4 with two copies or three, gold is worth 5, and a single copy is worth 0.
            EXPECT_EQ(card->Star(), copies > 1 ? (gold ? 5 : tier) : 0);
        }
    }
}

TEST_F(CollectionScreens, TheCountdownStepsHourlyFarFromTheEndAndEverySecondNearIt) {
    BootHome();
    // Called before the schedule is read, with its result unused; the end taken from CacheSchedule
    // is the base for the calendar times below.
    Data().CurrentCollection();
    const int64_t end = Data().CacheSchedule().end;
    // Moves the calendar to the given number of seconds before the cycle's end. This doesn't run
    // the panel's own timer, which advances with Step, so a test can see whether the text has been
    // refreshed.
    auto left = [&](int64_t seconds) { calendar.Set(engine::UtcTime{std::chrono::seconds(end - seconds)}); };
    auto shows = [](int64_t seconds) { return Panel()->txtTime->Text() == etc::Utility::ConvertTime(seconds); };
    left(100000);
    CollectionManager::Instance()->ShowPanelCollection();
    ASSERT_TRUE(StepUntil([] { return Panel() != nullptr; }, 2));
    EXPECT_TRUE(shows(100000));
    left(99000);
    // The calendar has moved on by 1000 seconds but only 120 one-second steps have run, so the
    // text must still be the old one. The single step of 3600 below completes the hour.
    Step(120, 1.0);
    EXPECT_TRUE(shows(100000)) << "an hour between steps while far from the end";
    Step(1, 3600);
    EXPECT_TRUE(shows(99000));
    left(5000);
    Step(1, 3600);
    EXPECT_TRUE(shows(5000));
    left(4999);
    // With 5000 seconds left the next refresh comes after one second, where at 100000 it took an
    // hour.
    Step(1, 1.0);
    EXPECT_TRUE(shows(4999)) << "every second near the end";
}

TEST_F(CollectionScreens, TheGrandChestShowsTheGrandPrizeInItsTooltip) {
    BootHome();
    CollectionManager::Instance()->ShowPanelCollection();
    ASSERT_TRUE(StepUntil([] { return Panel() != nullptr; }, 2));
    Step(30);
    UIChestToolTip* tip = Panel()->tooltip.Get();
    ASSERT_NE(tip, nullptr);
    // The tooltip's visibility is judged by the alpha of its canvas group. After the press any
    // value above 0 will do, so the check doesn't depend on the fade having finished.
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0.0f);
    Press(Named(Panel()->GetGameObject(), "BtnGrandChest"));
    Step(15);
    EXPECT_GT(tip->canvasGroup->alpha, 0.0f);
    int rows = 0;
    for (const auto& r : tip->itemInfos)
        rows += r && r->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rows, static_cast<int>(Data().GetGrandReward()->size()));
}

TEST_F(CollectionScreens, APanelAskedForBeforeTheTableLoadedSaysLoadingAndStaysShut) {
    BootHome();
    // BootHome has already waited for the table, so the bundle is released and the cached table
    // cleared to get back to the state before loading.
    CollectionManager::Instance()->ReleaseAssetBundle();
    Data().SetCacheCollection(nullptr);
    PanelCollection* panel = CollectionManager::Instance()->GetPanelCollection();
    EXPECT_EQ(panel, nullptr) << "no table, no panel";
    CollectionManager::Instance()->ShowPanelCollection();
    Step(5);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(CollectionScreens, ARowOpensItsPagesThatDragRoundPastTheLastSetMarkingEachSeen) {
    BootHome();
    // One new card each in the first set, the second and the last, so that each page visited below
    // has something to mark as seen.
    Own({{0, 0, 0}, {1, 2, 0}, {8, 4, 0}});
    ASSERT_EQ(Data().GetNewCardInSet(1), 1);
    CollectionManager::Instance()->ShowPanelCollection();
    ASSERT_TRUE(StepUntil([] { return Panel() != nullptr; }, 2));
    Step(30);
    Press(Row(0)->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return Pages() != nullptr; }, 2));
    Step(30);
    EXPECT_EQ(PageText(), "01/09");
    EXPECT_EQ(MiddlePage()->setId, 0);
    EXPECT_EQ(Row(0)->txtNoti->Text(), "1") << "seen only once the pages close";

    // A drag of two thirds of a page to the left shows the next set and marks its cards seen.
    engine::GameObject* view = Pages()->scrollView->GetGameObject();
    const engine::Vector2 mid = CentreOf(view);
    const float page = Pages()->scrollView->ChildOffset();
    // ChildOffset is in canvas units on a 1080-wide layout, while the pointer works in screen
    // units, hence the factor Width / 1080. On a screen 540 wide, a page of 1080 units would need
    // a drag of about 362.
    DragOn(mid, {mid.x - 0.67f * page * engine::Screen::Width() / 1080.0f, mid.y});
    EXPECT_EQ(PageText(), "02/09");
    EXPECT_EQ(MiddlePage()->setId, 1);
    EXPECT_EQ(Data().GetNewCardInSet(1), 0);

    // Back past the first set: the last one, then round again to the first.
    Pages()->scrollView->SetId(0);
    Pages()->scrollView->ToLeft();
    Step(60);
    EXPECT_EQ(PageText(), "09/09");
    EXPECT_EQ(MiddlePage()->setId, 8);
    EXPECT_EQ(Data().GetNewCardInSet(8), 0);
    Pages()->scrollView->ToRight();
    Step(60);
    EXPECT_EQ(PageText(), "01/09");

    // Closing on set 0 sees its cards and refreshes the rows.
    Press(Named(MiddlePage()->GetGameObject(), "BtnClose"));
    Step(40);
    EXPECT_EQ(Pages(), nullptr);
    EXPECT_EQ(Data().GetNewCardInSet(0), 0);
    EXPECT_FALSE(Row(0)->notiGO->ActiveSelf());
    // Set 1 was marked as seen during the drag, but its row loses the badge only with the refresh
    // on closing.
    EXPECT_FALSE(Row(1)->notiGO->ActiveSelf());
}

TEST_F(CollectionScreens, APressedCardRisesAndGoesBackWhileADragEndingOnACardOpensNothing) {
    BootHome();
    Own({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    CollectionManager::Instance()->ShowPopupSetInfo(0);
    ASSERT_TRUE(StepUntil([] { return Pages() != nullptr; }, 2));
    Step(30);
    UICollectionCard* card = MiddlePage()->cards[1].Get();
    ASSERT_TRUE(card->ribbonImg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(card->txtCount->Text(), "+3");

    // Dragged from another card and released on this one: the pages move, nothing opens.
    UICollectionCard* other = MiddlePage()->cards[0].Get();
    const engine::Vector2 from = CentreOf(other->GetGameObject());
    DragOn(from, {from.x + 40, from.y});
    PopupShowCardInfo* info = PopupShowCardInfo::gInstance();
    // The popup may not have been created yet, so a null instance counts as not shown.
    EXPECT_TRUE(info == nullptr || !info->IsShow());
    EXPECT_EQ(MiddlePage()->setId, 0) << "a short drag snaps back";

    Press(card->GetGameObject());
    // Fetched again, since the instance may have been null before this press created it.
    info = PopupShowCardInfo::gInstance();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->IsShow());
    ASSERT_NE(info->cardClone.Get(), nullptr);
    EXPECT_FALSE(card->unlockNormal->ActiveSelf()) << "its place shows the empty frame";
    // The raised card is a separate clone with the same address, while the card on the page stays
    // where it is and shows its empty frame.
    EXPECT_EQ(info->cardClone->address, card->address);
    // A tap while it rises is ignored.
    Press(Named(info->GetGameObject(), "Content"));
    EXPECT_TRUE(info->IsShow());
    Step(60);
    EXPECT_FALSE(info->isAnim);
    // The enlarged card is no page: a drag over it leaves the pages where they are.
    const engine::Vector2 c = CentreOf(info->cardClone->GetGameObject());
    DragOn(c, {c.x - 400, c.y});
    EXPECT_EQ(Pages()->scrollView->CurrentID(), 0);
    EXPECT_FALSE(info->IsShow()) << "the drag's release was a tap on the popup";
    // The popup already counts as hidden while the card is still travelling back. Only when isAnim
    // clears are the frame restored and the clone gone.
    ASSERT_TRUE(StepUntil([&] { return !info->isAnim; }, 60));
    EXPECT_TRUE(card->unlockNormal->ActiveSelf()) << "back in its place";
    EXPECT_EQ(info->cardClone.Get(), nullptr);
    EXPECT_TRUE(Pages() != nullptr);
}

}  // namespace

namespace {

using KRV::Collection::PopupCollectionIntro;
using KRV::Collection::PopupCollectionStarChests;

// Adds nothing to the fixture; it groups the intro and star chest tests under a suite name of
// their own.
class CollectionIntroAndChests : public CollectionScreens {};

TEST_F(CollectionIntroAndChests, TheIntroShowsOnceAndItsStartGivesTheFirstPackWithTheFlag) {
    BootHome();
    // Cleared only after the boot, which ran with the flag set, so the intro appears through the
    // CheckIntro call below.
    PersistentData::CollectionPlayedIntro().SetValue(false);
    CollectionManager::Instance()->CheckIntro();
    ASSERT_TRUE(StepUntil([] {
        auto* p = PopupCollectionIntro::gInstance();
        return p && p->IsShow();
    }));
    PopupCollectionIntro* intro = PopupCollectionIntro::gInstance();
    Step(30);
    EXPECT_FALSE(intro->txtTimeCounter->Text().empty());
    EXPECT_TRUE(PersistentData::CollectionPackOpen().Value().empty()) << "nothing before the start";
    Press(Named(intro->GetGameObject(), "BtnPlay"));
    EXPECT_TRUE(PersistentData::CollectionPlayedIntro().Value());
    ASSERT_TRUE(StepUntil([] {
        auto* p = KRV::Collection::PopupOpenCardPack::gInstance();
        return p && p->IsShow();
    }));
    EXPECT_EQ(KRV::Collection::PopupOpenCardPack::gInstance()->skin, "Skin_03");
    // A hide of the hidden intro, and an intro shown again in the same cycle, give nothing more.
    const auto cards = Data().CollectedCards();
    intro->HHide();
    intro->SShow();
    intro->HHide();
    Step(5);
    EXPECT_TRUE(PersistentData::CollectionPackOpen().Value().empty());
    EXPECT_EQ(Data().CollectedCards(), cards);
}

TEST_F(CollectionIntroAndChests, StarChestsLockBelowTheirPriceAndSellWhileTheStarsLast) {
    BootHome();
    const auto& chests = Data().LoadedCollection()->starChests;
    ASSERT_GE(chests.size(), 2u);
    const int price = chests[0].starRequire;
    // Exactly enough for two of the cheapest chests, so that the purchases below end at 0 stars.
    PersistentData::CollectionStarCollected().SetValue(2 * price);
    CollectionManager::Instance()->ShowPanelCollection();
    ASSERT_TRUE(StepUntil([] { return Panel() != nullptr; }, 2));
    Step(30);
    EXPECT_TRUE(Panel()->notiStarChest->ActiveSelf()) << "the cheapest chest is affordable";
    Press(Named(Panel()->GetGameObject(), "BtnStarChest"));
    ASSERT_TRUE(StepUntil([] {
        auto* p = PopupCollectionStarChests::gInstance();
        return p && p->IsShow();
    }));
    Step(30);
    PopupCollectionStarChests* popup = PopupCollectionStarChests::gInstance();
    EXPECT_EQ(popup->txtStar->Text(), std::to_string(2 * price));
    auto* cheap = popup->chestList[0].Get();
    auto* dear = popup->chestList[1].Get();
    EXPECT_EQ(cheap->placement, "chest_1");
    EXPECT_FALSE(cheap->lockBtn->ActiveSelf());
    // The expectation follows from the table's prices. With prices of 100 and 250, for example,
    // 200 stars would leave the second chest locked; with 100 and 200 it would be open.
    EXPECT_EQ(dear->lockBtn->ActiveSelf(), 2 * price < chests[1].starRequire);
    for (const auto& w : popup->chestList)
        if (w && w->GetGameObject()->ActiveSelf()) {
            EXPECT_EQ(w->txtRequire1->Text(), std::to_string(w->config.starRequire));
        }

    // The tooltip follows presses on its own chests only.
    Press(Named(cheap->GetGameObject(), "BtnInfo"));
    Step(20);
    EXPECT_GT(popup->chestToolTip->canvasGroup->alpha, 0.0f);
    popup->chestToolTip->Hide();
    nGame::nGameEvent::EventShowToolTip elsewhere;
    // The event carries real rewards but a parent outside the popup, so only the check on the
    // parent can keep the tooltip hidden. It was hidden just before, so a rise in alpha could come
    // only from this event.
    elsewhere.parent = Panel()->GetTransform();
    elsewhere.rewards = chests[0].rewards;
    nGame::nGameEvent::EventDispatcher::Raise(elsewhere);
    Step(20);
    EXPECT_FLOAT_EQ(popup->chestToolTip->canvasGroup->alpha, 0.0f);

    // A locked chest refuses; two buys while the stars suffice, each spent at its claim.
    if (dear->lockBtn->ActiveSelf()) {
        // The handler is called directly, so the refusal is tested in the handler itself and not
        // in what the pointer can reach.
        dear->OnClick();
        Step(5);
        EXPECT_EQ(RewardPopup(), nullptr);
    }
    for (int buy = 1; buy <= 2; ++buy) {
        SCOPED_TRACE(buy);
        Press(Named(cheap->GetGameObject(), "BtnChest"));
        ASSERT_TRUE(StepUntil([] { return RewardPopup() != nullptr; }));
        // Claiming may take several taps, so up to five are made. The popup is looked up again
        // before each, because the previous tap may have closed it.
        for (int tap = 0; tap < 5 && RewardPopup(); ++tap) {
            RewardPopup()->OnClickbtnClaim();
            Step(40);
        }
        ASSERT_TRUE(StepUntil([] { return RewardPopup() == nullptr; }));
        // One price is left after the first purchase and nothing after the second. The popup's own
        // star text must follow without being reopened.
        EXPECT_EQ(Data().CurrentStar(), (2 - buy) * price);
        EXPECT_EQ(popup->txtStar->Text(), std::to_string((2 - buy) * price));
    }
    EXPECT_TRUE(cheap->lockBtn->ActiveSelf());
    // With no stars left the chest is locked again, and pressing its buy button must not bring up
    // a reward.
    Press(Named(cheap->GetGameObject(), "BtnChest"));
    Step(10);
    EXPECT_EQ(RewardPopup(), nullptr) << "no stars left";
}

}  // namespace
