// The card collection on the booted game: the intro pack, the chain of set
// rewards, grand prize and packs around the home screen, the pack popup's
// stages and layouts, and kills between the steps (booted again on the same
// files).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ShopFixture.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nCollection/CollectionStarController.h"
#include "game/nGame/nCollection/PopupCollectionIntro.h"
#include "game/nGame/nCollection/PopupCompleteCollectionSet.h"
#include "game/nGame/nCollection/PopupOpenCardPack.h"
#include "game/nGame/nCollection/UICollectionCard.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nGame/nWinStreak/WinStreakConfig.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nReward/PopupReward.h"
#include "support/TempDir.h"

using KRV::Collection::CollectionCardLog;
using KRV::Collection::CollectionDataHandler;
using KRV::Collection::CollectionManager;
using KRV::Collection::CollectionStarController;
using KRV::Collection::PopupOpenCardPack;
using KRV::Collection::UICollectionCard;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nUI::nReward::PopupReward;

namespace {

// Each test follows one pattern: boot, step until a predicate holds, tap, then compare what shows
// with what is saved. The static lookups below return null or an empty string for a hidden popup,
// so a predicate can be polled at any frame. The clock, the files and the boot itself come from
// ShopFixture.
class CollectionHome : public gametest::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        quietCollection = false;
        // A fixed seed before the boot makes the draws repeat from run to run, so a card that
        // turns up in a test turns up there the next time too.
        etc::RuleRandom::SeedRun(3);
    }
    // Booted at level 41 (the collection runs), on an empty saved state or `dir`'s files.
    void BootAt40(const std::string& dir = "") {
        // The files are chosen before the level is written, so that the level lands in the state a
        // later Reboot of the same directory reads.
        if (!dir.empty()) UseFiles(dir);
        // 40 is the lowest value at which the collection runs; the tests that switch it off during
        // play set 39.
        PersistentData::PlayingLevel().SetValue(40);
        Boot();
        // Boot ends in the level; the player goes back home.
        if (nUI::PanelHome* home = nUI::PanelHome::gInstance(); home && !home->IsShow()) home->SShow();
        Step(2);
    }
    // Now is 2025-03-12T10:00:00Z; the first window ends an hour later, the next one follows. Booted in
    // the first, its intro pack opened.
    void BootInAWindowEndingInAnHour() {
        const int64_t now = engine::Clock::UnixSeconds(engine::Clock::UtcNow());
        // Both windows name collection 0, so the handler cannot tell them apart by id and has to
        // go by their times. A test that advances 2 * 3600 s stands at now + 7200, which is 3599 s
        // into the second window.
        nGame::nRemoteConfig::RemoteConfigControl::collection.schedules = {{0, now - 86400, now + 3600},
                                                                           {0, now + 3601, now + 10 * 86400}};
        BootAt40();
        // A failed ASSERT leaves this helper and not the test that called it, so a test may run on
        // after a failed boot and report further errors. Look at the first failure.
        ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
        OpenAndCollect();
    }
    static CollectionDataHandler& Data() { return *CollectionManager::DataHandler(); }
    // Null covers both no popup and a popup that exists but is hidden. Where a test must know that
    // the popup is gone altogether, it checks gInstance() itself.
    static PopupOpenCardPack* Pack() {
        PopupOpenCardPack* p = PopupOpenCardPack::gInstance();
        return p && p->IsShow() ? p : nullptr;
    }
    // Steps until `done` holds, at most `frames` frames; the player starts the cycle's intro whenever it shows.
    template <typename F>
    bool StepUntil(F done, int frames = 600) {
        // The predicate runs before each step, so a condition that holds already costs no frame.
        // It runs once more for the return value, so a predicate that also acts, such as one
        // closing an intro, must bear being called again after it held.
        for (int f = 0; f < frames && !done(); ++f) {
            // Clearing the intro here keeps it out of the predicates: a test that waits for a pack
            // need not know whether a new cycle has just begun.
            if (auto* intro = KRV::Collection::PopupCollectionIntro::gInstance(); intro && intro->IsShow())
                intro->OnClickStart();
            Step();
        }
        return done();
    }
    void TapPack() {
        PopupOpenCardPack* p = Pack();
        ASSERT_NE(p, nullptr);
        // This calls the popup's handler directly and so says nothing about whether a finger could
        // reach it. The lost page test presses the tap target for that.
        p->OnClick();
        Step();
    }
    // Opens the showing pack and collects it, each tap once its animation is over.
    void OpenAndCollect() {
        // A pack must be showing already. The first tap takes it from stage 0 to stage 1, the
        // second collects it; a tap during an animation would be ignored, hence the wait before
        // each one. After the second tap the popup goes away, so `p` is not touched again.
        PopupOpenCardPack* p = Pack();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(StepUntil([&] { return !p->isAnim; }));
        TapPack();
        ASSERT_TRUE(StepUntil([&] { return !p->isAnim; }));
        TapPack();
        ASSERT_TRUE(StepUntil([] { return PopupOpenCardPack::gInstance() == nullptr; }));
    }
    static std::vector<engine::Vector2> Positions(PopupOpenCardPack* p) {
        // Hidden card widgets are skipped, so the size of the result is the number of cards dealt
        // and its order is that of `cards`.
        std::vector<engine::Vector2> out;
        for (const auto& card : p->cards)
            if (card && card->GetGameObject()->ActiveSelf())
                out.push_back(card->GetGameObject()->GetRectTransform()->anchoredPosition);
        return out;
    }
    // Books one copy of every card, as one pack would.
    static void OwnEveryCard() {
        // Cards that were owned before, for example from the intro pack, become duplicates here
        // and add stars. Tests that need an exact star count set it afterwards.
        std::vector<CollectionCardLog> all;
        for (int s = 0; s < Data().TotalSet(); ++s)
            for (int c = 0; c < static_cast<int>(Data().GetSetConfig(s)->cards.size()); ++c)
                all.push_back({s, c, 1});
        // Booking takes one pack of the given type off the queue and files a report when there is
        // none. Queuing one first keeps the reports quiet and leaves the queue as it was before
        // the call.
        Data().AddPackToQueue(TypeReward::card_pack_1, 1);
        Data().CollectCard(all, TypeReward::card_pack_1);
    }
    static KRV::Collection::PopupCompleteCollectionSet* SetComplete() {
        auto* p = KRV::Collection::PopupCompleteCollectionSet::gInstance();
        return p && p->IsShow() ? p : nullptr;
    }
    // The placement of the reward popup showing, empty when none shows.
    static std::string RewardShowing() {
        // A popup shown with an empty placement would read the same as no popup, so the tests
        // compare against named placements.
        PopupReward* r = PopupReward::gInstance();
        return r && r->IsShow() ? r->position : std::string();
    }
    // `value` is the number of packs for a card pack reward: a grant of card_pack_1 with 2 puts
    // two entries in the queue. This goes the way of real rewards, unlike AddPackToQueue, which
    // writes to the handler directly.
    static void Grant(TypeReward pack, int value, const std::string& placement = "test") {
        PersistentData::CollectRewards(std::vector<RewardDefinition>{{pack, value}}, placement);
    }
};

TEST_F(CollectionHome, TheIntroPackOpensOnTheFirstHomeVisitBookedBeforeItShows) {
    BootAt40();
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    PopupOpenCardPack* p = Pack();
    // The flag is set by the time the pack shows. Were it set at the collect, a kill in between
    // would hand out a second intro pack.
    EXPECT_TRUE(PersistentData::CollectionPlayedIntro().Value());
    EXPECT_EQ(p->skin, "Skin_03");
    EXPECT_EQ(p->cardCount, 4);
    // Booked already: the cards are owned and the queue is empty before any tap.
    EXPECT_GE(Data().CountAllCollectedCard(), 1);
    EXPECT_TRUE(PersistentData::CollectionPackOpen().Value().empty());

    // A tap while the hint springs in does nothing; the first accepted tap opens, taps meanwhile are ignored.
    ASSERT_TRUE(p->isAnim);
    // The popup still animates, so this tap must leave the stage at 0; the same call after the
    // wait moves it to 1.
    TapPack();
    EXPECT_EQ(p->stage, 0);
    ASSERT_TRUE(StepUntil([&] { return !p->isAnim; }));
    TapPack();
    EXPECT_EQ(p->stage, 1);
    // Thirty frames in, the opening still runs. The tap that follows must neither cut it short nor
    // collect, which is why isAnim is expected to hold after it.
    Step(30);
    TapPack();
    EXPECT_TRUE(p->isAnim);
    ASSERT_TRUE(StepUntil([&] { return !p->isAnim; }));
    // Four cards lie in two rows of two, filled left to right and top row first: x is -168 or 168,
    // y is 270 above and -168 below.
    const std::vector<engine::Vector2> four = {{-168, 270}, {168, 270}, {-168, -168}, {168, -168}};
    EXPECT_EQ(Positions(p), four);
    // Once the animation is over each dealt card has to lie face up, with its back switched off.
    for (const auto& card : p->cards)
        if (card && card->GetGameObject()->ActiveSelf()) {
            EXPECT_FALSE(card->cardBack->ActiveSelf());
        }
    TapPack();
    ASSERT_TRUE(StepUntil([] { return PopupOpenCardPack::gInstance() == nullptr; }));
}

TEST_F(CollectionHome, TwoPacksAtOnceOpenOneAfterTheOtherAndAPackUnderAnotherPopupWaits) {
    BootAt40();
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    // The grant arrives while the intro pack covers home. Both packs have to stay in the queue,
    // since a pack leaves it at its booking, just before its own popup shows.
    Grant(TypeReward::card_pack_1, 2);
    EXPECT_EQ(PersistentData::CollectionPackOpen().Value().size(), 2u) << "queued while the intro pack shows";
    OpenAndCollect();
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    EXPECT_EQ(Pack()->skin, "Skin_01");
    // Read in the frame the pack appears, before the deal: both cards of a card_pack_1 still sit
    // on one point below the centre, and two entries confirm the pack's size.
    EXPECT_EQ(Positions(Pack()), (std::vector<engine::Vector2>{{0, -660}, {0, -660}}));
    OpenAndCollect();
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    OpenAndCollect();
    // The extra frames give a third pack the time to appear, should one of the two have been
    // queued twice.
    Step(30);
    EXPECT_EQ(Pack(), nullptr);
    EXPECT_TRUE(PersistentData::CollectionPackOpen().Value().empty());

    // Granted from inside a reward popup: it waits until the home screen is alone again.
    nUI::PopupManager::ShowPopupReward(-1, {{TypeReward::card_pack_2, 1}}, "test", {});
    Step(5);
    ASSERT_NE(PopupReward::gInstance(), nullptr);
    // The claim grants the pack while the reward popup is still closing. Two frames later the pack
    // must be in the queue and not on screen.
    PopupReward::gInstance()->OnClickbtnClaim();
    Step(2);
    EXPECT_EQ(Pack(), nullptr);
    EXPECT_EQ(PersistentData::CollectionPackOpen().Value(), std::vector{TypeReward::card_pack_2});
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    EXPECT_EQ(Pack()->skin, "Skin_02");
    OpenAndCollect();

    // Switched off remotely: granted packs stay queued, nothing opens.
    nGame::nRemoteConfig::RemoteConfigControl::collection.levelUnlock = -1;
    // A levelUnlock of -1 switches the collection off at any level. The grant still goes into the
    // queue, so the player keeps the pack for a later time when the collection runs.
    Grant(TypeReward::card_pack_1, 1);
    Step(60);
    EXPECT_EQ(Pack(), nullptr);
    EXPECT_EQ(PersistentData::CollectionPackOpen().Value(), std::vector{TypeReward::card_pack_1});
}

TEST_F(CollectionHome, APackGrantedAfterTheWindowChangedUnderAnOpenHomeWaitsForTheResetAndOpensInTheNewWindow) {
    // Taken before the helper boots the game, so that it equals the helper's own `now`. The last
    // check, that the saved window starts at now + 3601, rests on the two being the same.
    const int64_t now = engine::Clock::UnixSeconds(engine::Clock::UtcNow());
    BootInAWindowEndingInAnHour();
    const int ownedBefore = Data().CountAllCollectedCard();
    ASSERT_GE(ownedBefore, 1);

    // The player stays on the home screen past the window's end; a pack comes in.
    AdvanceSeconds(2 * 3600);
    // The clock is already in the second window while the saved state belongs to the first. The
    // pack has to wait in that gap: its cards would be booked into a state that the next reset
    // clears.
    Grant(TypeReward::card_pack_1, 1);
    Step(60);
    EXPECT_EQ(Pack(), nullptr) << "drawn into the old window, the next home opening would wipe its cards";
    EXPECT_EQ(Data().CountAllCollectedCard(), ownedBefore);
    EXPECT_EQ(PersistentData::CollectionPackOpen().Value(), std::vector{TypeReward::card_pack_1});

    // The next home opening resets for the new window, keeps the pack and opens it there.
    nGame::nGameEvent::EventDispatcher::Raise(nGame::nGameEvent::EventHomeOpen{});
    // No frame passes between the event and this check, so the reset has to happen inside the
    // raise itself.
    EXPECT_EQ(Data().CountAllCollectedCard(), 0);
    EXPECT_EQ(PersistentData::CollectionPackOpen().Value(), std::vector{TypeReward::card_pack_1});
    // The skin tells the granted card_pack_1 from an intro pack, which wears Skin_03. Waiting for
    // any pack would accept either.
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr && Pack()->skin == "Skin_01"; }));
    EXPECT_TRUE(PersistentData::CollectionPackOpen().Value().empty());
    EXPECT_GE(Data().CountAllCollectedCard(), 1);
    const auto saved = PersistentData::CollectionLastSchedule().Value();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->start, now + 3601);
}

// The saved store, counting the reads of one key.
class CountingStore final : public engine::IPrefsStore {
public:
    // Inside the initialiser the name means the parameter, so the move fills the member from it.
    explicit CountingStore(std::string counted) : counted(std::move(counted)) {}
    std::optional<engine::PrefValue> Get(const std::string& key) override {
        // Reads through Get are counted, and Has is not. A key that is looked up but has no value
        // counts as a read as well.
        if (key == counted) ++reads;
        return inner.Get(key);
    }
    void Set(const std::string& key, const engine::PrefValue& value) override { inner.Set(key, value); }
    void Delete(const std::string& key) override { inner.Delete(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    bool Has(const std::string& key) override { return inner.Has(key); }
    // Batches are passed on too, so that code which groups its writes behaves as it does on the
    // plain memory store.
    bool BeginBatch() override { return inner.BeginBatch(); }
    bool CommitBatch() override { return inner.CommitBatch(); }
    void RollbackBatch() override { inner.RollbackBatch(); }
    int reads = 0;

private:
    std::string counted;
    engine::MemoryPrefsStore inner;
};

TEST_F(CollectionHome, APackWaitingForTheResetReadsTheSavedWindowOnceNotEveryFrame) {
    auto owned = std::make_unique<CountingStore>("CollectionLastSchedule");
    // Ownership moves to PlayerPrefs on the next line, so the raw pointer is taken first. It stays
    // good as long as PlayerPrefs holds this store; BootAt40 gets no directory here and so does
    // not switch to files.
    CountingStore* store = owned.get();
    engine::PlayerPrefs::SetStore(std::move(owned));
    // The saved values are set up again on the new store before anything boots, so that their
    // reads pass through the counter.
    PersistentData::Init();
    BootInAWindowEndingInAnHour();

    AdvanceSeconds(2 * 3600);
    Grant(TypeReward::card_pack_1, 1);
    // The baseline comes after the grant, which leaves the boot, the intro pack and the grant
    // itself out of the count and measures the waiting frames.
    const int readsAtGrant = store->reads;
    Step(120);
    EXPECT_EQ(Pack(), nullptr);
    // A check at each frame would add about 120 reads over the 120 steps. The limit of 2 leaves
    // room for one question about the new window and one more.
    EXPECT_LE(store->reads - readsAtGrant, 2) << "asked once for the new window, not at each frame";

    // The home opening asks again: the reset is done and the pack opens in the new window.
    nGame::nGameEvent::EventDispatcher::Raise(nGame::nGameEvent::EventHomeOpen{});
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
}

TEST_F(CollectionHome, ACompletedSetPaysBeforeTheNextPackAndTheGrandPrizeWaitsForEverySet) {
    BootAt40();
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    OpenAndCollect();
    // Every card owned but for one queued pack: each set's reward comes first, then the grand prize.
    OwnEveryCard();
    // With this pack the sets, the grand prize and a pack are all outstanding at once, and the
    // rest of the test checks the order in which the chain serves them.
    Data().AddPackToQueue(TypeReward::card_pack_2, 1);
    const int coins = Coins();
    CollectionManager::Instance()->CheckPackAndSet();
    for (int s = 0; s < Data().TotalSet(); ++s) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(StepUntil([] { return SetComplete() != nullptr; }));
        // The sets come in index order: the popup of round s must carry the picture of set s, so a
        // skipped or repeated set fails here.
        EXPECT_EQ(SetComplete()->setIcon->sprite, Data().GetSetConfig(s)->sprite);
        EXPECT_EQ(Pack(), nullptr);
        // The claim waits for the reveal; then the set's reward is paid as the popup closes.
        ASSERT_TRUE(StepUntil([] { return SetComplete()->IsRevealed(); }));
        // The count is taken just before the press, so the check after it shows that this press
        // booked one set and not two.
        const size_t claimed = Data().CollectedSets().size();
        Press(SetComplete()->close.Get());
        EXPECT_EQ(Data().CollectedSets().size(), claimed + 1);
    }
    ASSERT_TRUE(StepUntil([] { return RewardShowing() == "collection_grand_reward"; }));
    EXPECT_EQ(Data().CollectedSets().size(), 9u);
    // The chest opens at the first tap and pays at the second.
    for (int tap = 0; tap < 5 && RewardShowing() == "collection_grand_reward"; ++tap) {
        // The loop stops as soon as the grand reward is gone and allows five taps at most, so a
        // claim that never closes fails the next wait and does not hang the test.
        PopupReward::gInstance()->OnClickbtnClaim();
        Step(40);
    }
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; })) << "the chain goes on after the grand prize";
    EXPECT_EQ(PersistentData::CollectionCompleted().Value(), 1);
    EXPECT_GT(Coins(), coins);
    // card_pack_2 deals three cards. A higher count would mean that cards of the finished cycle
    // outlived the reset.
    EXPECT_LE(Data().CountAllCollectedCard(), 3) << "a new cycle: only the last pack's cards";
}

TEST_F(CollectionHome, AKillDuringTheRevealNeitherLosesNorDoublesACard) {
    testsupport::TempDir dir;
    // Stage 0 kills the game while the pack is still closed, stage 1 twenty frames into the
    // opening. Each pass has its own subdirectory, so the second starts on an empty state and gets
    // an intro pack of its own.
    for (int stage = 0; stage <= 1; ++stage) {
        SCOPED_TRACE(stage);
        BootAt40(dir.Str() + "/" + std::to_string(stage));
        ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
        if (stage == 1) {
            ASSERT_TRUE(StepUntil([] { return !Pack()->isAnim; }));
            TapPack();
            Step(20);
        }
        // Copied by value before the reboot. The cards are booked by now, and the state read back
        // has to equal this exactly, neither short of a card nor with one counted twice.
        const auto cards = PersistentData::CollectionCardCollected().Value();
        const int stars = PersistentData::CollectionStarCollected().Value();
        ASSERT_FALSE(cards.empty());
        Reboot(dir.Str() + "/" + std::to_string(stage));
        // A pack that was still queued would have two seconds' worth of frames at 60 a second to
        // open again.
        Step(120);
        EXPECT_EQ(Data().CollectedCards(), cards);
        EXPECT_EQ(PersistentData::CollectionStarCollected().Value(), stars);
        EXPECT_TRUE(PersistentData::CollectionPlayedIntro().Value());
        EXPECT_EQ(Pack(), nullptr) << "the booked pack does not open again";
        // Ends this pass's game, so that the next pass boots afresh and not on top of it.
        engine::Runtime::Reset();
    }
}

TEST_F(CollectionHome, WhileTheCollectionRunsTheTournamentPaysItsCollectionRewardsWithCardPacks) {
    auto text = engine::Resources::LoadText("data/Tournament.json");
    ASSERT_TRUE(text.has_value());
    // The table is parsed once, before the boot, and kept for the whole test. The same object must
    // then give different rewards as the collection goes on and off, which shows that the choice
    // is made when a reward is read.
    auto table = KRV::Tournament::TournamentTable::FromJsonText(*text, nullptr);
    ASSERT_TRUE(table.has_value());
    auto packs = [&] {
        int n = 0;
        for (const auto& p : table->progressRewards)
            n += CollectionDataHandler::IsCardPack(p.Reward().type);
        for (const auto& r : table->rankings)
            for (const auto& reward : r.Reward())
                n += CollectionDataHandler::IsCardPack(reward.type);
        return n;
    };
    EXPECT_EQ(packs(), 0) << "no game running: the plain tables";
    BootAt40();
    ASSERT_TRUE(CollectionDataHandler::IsActive());
    EXPECT_GT(packs(), 0);
    // The level drops without a reboot, and the very next read must return the plain rewards.
    PersistentData::PlayingLevel().SetValue(39);
    EXPECT_FALSE(CollectionDataHandler::IsActive());
    EXPECT_EQ(packs(), 0);
}

TEST_F(CollectionHome, WhileTheCollectionRunsTheRacesAndTheWinStreakPayCardPacks) {
    // Set before the boot so that the win streak runs and has a handler to ask for its milestones.
    nGame::nRemoteConfig::RemoteConfigControl::win_streak_active = 1;
    BootAt40();
    auto* turbo = KRV::TurboRace::TurboRaceManager::Config();
    auto* boat = KRV::BoatRaceManager::DataHandler();
    auto* streak = KRV::Winstreak::WinstreakManager::DataHandler();
    ASSERT_TRUE(turbo && boat && streak);
    auto packsIn = [](const std::vector<RewardDefinition>& rewards) {
        return static_cast<int>(std::count_if(rewards.begin(), rewards.end(),
                                              [](const auto& r) { return CollectionDataHandler::IsCardPack(r.type); }));
    };
    // Every race of the ladder and every milestone pays one, so the collection fills by play.
    struct Table {
        const char* name;
        // A function and not a stored list, because the rewards are picked at each read: a list
        // taken while the collection runs would keep its packs after the level drops. The lambdas
        // below capture the handlers by reference, and those outlive the table.
        std::function<std::vector<std::vector<RewardDefinition>>()> rewards;
    };
    const std::vector<Table> tables = {
        {"turbo race", [&] { return std::vector<std::vector<RewardDefinition>>{turbo->RankRewards()}; }},
        {"boat race",
         [&] {
             std::vector<std::vector<RewardDefinition>> out;
             for (const auto& race : boat->boatRaceConfigs)
                 out.push_back(race.Rewards());
             return out;
         }},
        {"win streak",
         [&] {
             std::vector<std::vector<RewardDefinition>> out;
             for (const auto& milestone : streak->configs())
                 out.push_back(milestone.Rewards());
             return out;
         }},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(CollectionDataHandler::IsActive());
        // One inner list per race, rank table or milestone. The turbo race has a single list of
        // rank rewards and so makes one row.
        const auto lists = t.rewards();
        ASSERT_FALSE(lists.empty());
        for (size_t i = 0; i < lists.size(); ++i)
            EXPECT_GE(packsIn(lists[i]), 1) << "row " << i;
        PersistentData::PlayingLevel().SetValue(39);
        ASSERT_FALSE(CollectionDataHandler::IsActive());
        for (const auto& list : t.rewards())
            EXPECT_EQ(packsIn(list), 0) << "the plain table";
        // Puts the level back, as the next table begins by asserting that the collection is
        // active.
        PersistentData::PlayingLevel().SetValue(40);
    }
}

TEST_F(CollectionHome, AWonBoatRacesChestPaysItsCardPackIntoTheQueueOnce) {
    SetNow("2025-03-14T10:00:00Z");  // a Friday: the boat race runs
    BootAt40();
    // The boat race's intro comes first in home's queue; the player closes it.
    ASSERT_TRUE(StepUntil([] {
        // Without this the race's intro would stay in front and the intro pack would not get its
        // turn. The predicate may run at many frames, so it looks for the intro anew each time.
        if (auto* race = KRV::BoatRaceManager::Instance())
            if (lib::qvm::PanelUI* intro = race->FindIntro(); intro && intro->IsShow()) intro->HHide();
        return Pack() != nullptr;
    }));
    OpenAndCollect();  // the intro pack
    auto* m = KRV::BoatRaceManager::Instance();
    auto* h = KRV::BoatRaceManager::DataHandler();
    ASSERT_TRUE(m && h);
    if (lib::qvm::PanelUI* intro = m->FindIntro()) intro->HHide();
    Step(30);
    h->StartEvent();
    // A finished stage with the player's points equal to the race's level is a win. The lost page
    // test uses the same fields with 0 points.
    h->Data().playerPoint = h->Race().level;
    h->Data().isCompletedStage = true;
    h->Save();
    // The expected packs are read from the race's table, so a change to the amounts of its other
    // rewards does not break the test. It does require exactly one card pack in the list.
    std::vector<TypeReward> packs;
    for (const auto& r : h->Race().Rewards())
        if (CollectionDataHandler::IsCardPack(r.type)) packs.push_back(r.type);
    ASSERT_EQ(packs.size(), 1u);
    ASSERT_TRUE(PersistentData::CollectionPackOpen().Value().empty());

    m->CollectRewards();
    // No frame passes between the two calls, so the second meets the state the first left behind
    // and must not add a second payment.
    m->CollectRewards();  // a second press while the chest shows
    Step(5);
    // Four claims at most, with 120 frames after each for the chest's animation. The loop ends at
    // once when no reward shows.
    for (int i = 0; i < 4 && RewardShowing() != ""; ++i) {
        PopupReward::gInstance()->OnClickbtnClaim();
        Step(120);
    }
    EXPECT_EQ(RewardShowing(), "");
    EXPECT_EQ(PersistentData::CollectionPackOpen().Value(), packs) << "paid once, waiting for the chain";
    EXPECT_TRUE(h->Data().isViewEndEvent);
    // The end of the event has been seen by now, so a later call must neither show the chest nor
    // add to the queue.
    m->CollectRewards();
    Step(5);
    EXPECT_EQ(RewardShowing(), "");
    EXPECT_EQ(PersistentData::CollectionPackOpen().Value(), packs);
}

// A pack waiting while the boat race's lost page shows: its continue hides the page and opens the
// race's intro in the same press. The pack must not open in between (it would lie under the race's
// screens while the registry names it the top popup, and a player's taps would never reach it); it
// opens once home is alone again, on top and tappable.
TEST_F(CollectionHome, APackWaitingBehindTheBoatRacesLostPageOpensOnlyOnceHomeIsAloneAndOnTop) {
    SetNow("2025-03-14T10:00:00Z");  // a Friday: the boat race runs
    BootAt40();
    auto* m = KRV::BoatRaceManager::Instance();
    auto* h = KRV::BoatRaceManager::DataHandler();
    ASSERT_TRUE(m && h);
    ASSERT_TRUE(StepUntil([&] {
        if (lib::qvm::PanelUI* intro = m->FindIntro(); intro && intro->IsShow()) intro->HHide();
        return Pack() != nullptr;
    }));
    OpenAndCollect();  // the intro pack
    Step(30);
    h->StartEvent();
    // No points with the stage marked complete makes this race a lost one, which brings up the
    // page whose continue button matters here.
    h->Data().playerPoint = 0;
    h->Data().isCompletedStage = true;  // lost: a bot got home first
    h->Save();
    PersistentData::UserName().SetValue(nGame::nData::Text{"Tester"});
    m->ShowPanelBoatRace();
    Step(30);
    lib::qvm::PanelUI* race = m->PanelBoatRace();
    ASSERT_TRUE(race && race->IsShow());
    Grant(TypeReward::card_pack_1, 1);
    Step(5);
    ASSERT_EQ(Pack(), nullptr) << "waits behind the race's page";

    engine::GameObject* next = nullptr;
    // The button is looked up by name below the page; with several matches the last one wins. The
    // null check after it catches a page other than the lost one.
    for (auto* t : race->GetGameObject()->GetComponentsInChildren<engine::Transform>(false))
        if (t->GetGameObject()->Name() == "BtnContinue") next = t->GetGameObject();
    ASSERT_NE(next, nullptr) << "the lost page";
    Press(next);
    Step(30);
    lib::qvm::PanelUI* intro = m->FindIntro();
    ASSERT_TRUE(intro && intro->IsShow());
    EXPECT_EQ(Pack(), nullptr) << "nothing opened between the page's hide and the intro's show";
    // The registry and the screen have to agree: the intro is both showing and on top. A pack that
    // slipped in between would be named here in its place.
    EXPECT_EQ(nUI::GUIManager::Instance()->TopPanel(), intro);

    intro->HHide();
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    PopupOpenCardPack* p = Pack();
    EXPECT_EQ(nUI::GUIManager::Instance()->TopPanel(), p);
    ASSERT_TRUE(StepUntil([&] { return !p->isAnim; }));
    // The player's tap lands on the pack's own tap target.
    engine::GameObject* tap = p->GetGameObject()->GetTransform()->Find("Content/BtnContinue")->GetGameObject();
    // The first press opens the pack, the second collects it. Each waits for the animation, since
    // a press during one is ignored and the popup would then never close.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(StepUntil([&] { return !p->isAnim; }));
        Press(tap);
    }
    ASSERT_TRUE(StepUntil([] { return PopupOpenCardPack::gInstance() == nullptr; }));
    EXPECT_TRUE(PersistentData::CollectionPackOpen().Value().empty());
}

TEST_F(CollectionHome, AKillRightAfterTheGrandClaimOrAStarChestClaimBooksItOnce) {
    testsupport::TempDir dir;
    BootAt40(dir.Str());
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    OpenAndCollect();
    OwnEveryCard();
    // Marking each set as collected skips the set popups and leads the chain straight to the grand
    // prize.
    for (int s = 0; s < Data().TotalSet(); ++s)
        Data().CollectSet(s);
    // Written after the bookings, so stars paid for duplicates do not count. 60 covers the first
    // chest and falls short of the second.
    PersistentData::CollectionStarCollected().SetValue(60);
    const int drills = PersistentData::CountBoosterDrill().Value();
    ASSERT_TRUE(StepUntil([] { return RewardShowing() == "collection_grand_reward"; }));
    PopupReward::gInstance()->OnClickbtnClaim();  // the chest opens
    Step(40);
    PopupReward::gInstance()->OnClickbtnClaim();  // the claim: grant and booking together
    // Not one frame lies between the claim and the kill, so the grant and its booking must both be
    // on disk when the click returns.
    Reboot(dir.Str());
    Step(120);
    EXPECT_EQ(PersistentData::CollectionCompleted().Value(), 1);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), drills + 2);
    EXPECT_NE(RewardShowing(), "collection_grand_reward");

    // A star chest: refused while short, paid and spent once when claimed.
    const KRV::Collection::CollectionStarChest& second = Data().LoadedCollection()->starChests[1];
    EXPECT_FALSE(CollectionManager::Instance()->OpenStarChest(second, "chest_2")) << "60 stars, 150 asked";
    EXPECT_EQ(RewardShowing(), "");
    const KRV::Collection::CollectionStarChest& first = Data().LoadedCollection()->starChests[0];
    const int hammers = PersistentData::CountBoosterHammer().Value();
    // The new cycle's intro pack comes first.
    ASSERT_TRUE(StepUntil([] { return Pack() != nullptr; }));
    OpenAndCollect();
    // Read after the intro pack, whose duplicates may have paid stars on top of the 60. The later
    // checks are therefore relative to this value.
    const int stars = Data().CurrentStar();
    ASSERT_GE(stars, 60);
    ASSERT_TRUE(CollectionManager::Instance()->OpenStarChest(first, "chest_1"));
    ASSERT_TRUE(StepUntil([] { return RewardShowing() == "collection_star_chest"; }));
    EXPECT_EQ(Data().CurrentStar(), stars) << "nothing spent before the claim";
    // The first tap opens the chest and the second claims it, as with the grand prize.
    for (int tap = 0; tap < 2; ++tap) {
        PopupReward::gInstance()->OnClickbtnClaim();
        Step(40);
    }
    Reboot(dir.Str());
    Step(60);
    // The first chest costs 50 stars: from 60, a single claim leaves 10, while a double one would
    // go below zero.
    EXPECT_EQ(Data().CurrentStar(), stars - 50);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), hammers + 1);
}

TEST_F(CollectionHome, CardLayoutsAndSkinsFollowThePack) {
    // The sizes run from 0 to 7 to cover one step outside both ends of the valid range 1 to 6. An
    // unknown size, or an index not below the size, must give the origin and not read past a
    // table.
    for (int n = 0; n <= 7; ++n)
        for (int i = 0; i < 7; ++i) {
            const engine::Vector2 at = PopupOpenCardPack::CardPosition(n, i);
            if (n < 1 || n > 6 || i >= n) {
                EXPECT_EQ(at, (engine::Vector2{0, 0})) << n << "/" << i;
            }
        }
    // Five cards: index 2 is the third and stands at the right end of the top row. Of three cards,
    // index 2 is alone and centred in the lower row; of six, index 3 begins the lower row.
    EXPECT_EQ(PopupOpenCardPack::CardPosition(5, 2), (engine::Vector2{325, 270}));
    EXPECT_EQ(PopupOpenCardPack::CardPosition(3, 2), (engine::Vector2{0, -168}));
    EXPECT_EQ(PopupOpenCardPack::CardPosition(6, 3), (engine::Vector2{-325, -168}));
    EXPECT_STREQ(PopupOpenCardPack::SkinOf(TypeReward::card_pack_4), "Skin_04");
    // A reward that is not a card pack falls back to the first skin, so the popup still has a
    // picture to show.
    EXPECT_STREQ(PopupOpenCardPack::SkinOf(TypeReward::coin), "Skin_01");
    EXPECT_EQ(PopupOpenCardPack::SkinSprite("Skin_05"), "rewards/card_pack_5_big");
}

TEST_F(CollectionHome, CardWidgetsShowFramesRibbonsAndNewMarksFromTheBooking) {
    BootAt40();
    // The widget looks its card up in the loaded collection, so the test waits for that before it
    // makes one.
    ASSERT_TRUE(StepUntil([] { return Data().LoadedCollection() != nullptr; }));
    UICollectionCard::RegisterTemplates();
    auto* card = engine::Templates::Instantiate(UICollectionCard::TEMPLATE)->GetComponent<UICollectionCard>();
    Step();
    const CollectionCardLog gold{0, 8, 1};
    card->SetData(gold, "collection/ribbon");
    EXPECT_TRUE(card->lockGold->ActiveSelf());
    EXPECT_TRUE(card->shinyEffect->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(card->starsTier[0]->ActiveSelf());
    EXPECT_FALSE(card->starsTier[1]->ActiveSelf());
    EXPECT_TRUE(card->txtName->GetGameObject()->ActiveSelf());

    Data().AddPackToQueue(TypeReward::card_pack_1, 1);
    Data().CollectCard({gold}, TypeReward::card_pack_1);
    // The booking goes to the handler, not to the widget. Refresh makes the widget read the new
    // count.
    card->Refresh();
    EXPECT_TRUE(card->unlockGold->ActiveSelf());
    EXPECT_FALSE(card->txtName->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(card->newGO->ActiveSelf());
    EXPECT_FALSE(card->ribbonImg->GetGameObject()->ActiveSelf()) << "one copy, no ribbon";
    EXPECT_EQ(card->Star(), 0);

    // Two more copies after the first one make three. The ribbon shows the total, \"+3\", and not
    // the two extra ones.
    Data().AddPackToQueue(TypeReward::card_pack_1, 2);
    Data().CollectCard({gold, gold}, TypeReward::card_pack_1);
    card->Refresh();
    EXPECT_TRUE(card->ribbonImg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(card->txtCount->Text(), "+3");
    EXPECT_FALSE(card->newGO->ActiveSelf());
    // Five is what a single gold duplicate pays. It stays 5 with two duplicates, so the widget
    // gives the worth of one copy and not a sum.
    EXPECT_EQ(card->Star(), 5);
}

}  // namespace
