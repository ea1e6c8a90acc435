// The reward popup: its layout and texts, the claim (coins fly, the rest is
// granted once), the chest step and the close, on stepped frames.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nReward/PopupReward.h"
#include "game/nUI/nReward/UIRewardsAnim.h"

namespace {
using namespace engine;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeChest;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nGame::nGameEvent::EventDispatcher;
using nGame::nGameEvent::EventMissionProgress;
using nUI::nReward::PopupReward;

// Exercises the reward popup on a bare canvas, without loading the game scene. A test hands
// rewards and callbacks to SetDatas, shows the popup, steps frames until the items have grown, and
// then taps by calling OnClickbtnClaim directly. The results are read from the popup's own fields,
// from PersistentData and from recorded events. That order matters, since the grant happens inside
// the tap while the completion and the close follow over later frames. The last test plays a
// UIRewardsAnim burst on its own.
class PopupRewardTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Registration has to come before the Instantiate below, which looks the popup up by its
        // template name.
        PopupReward::RegisterTemplates();
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        coin = nUI::nButtonCoin::CoinController::Create(canvas->GetGameObject());
        popup = Templates::Instantiate(PopupReward::TEMPLATE, canvas->GetGameObject())->GetComponent<PopupReward>();
        Step();
    }
    // Takes the count from the caller because the popup keeps its clones between grants, so the
    // list can be longer than the current set of rewards. n must not exceed the number of clones.
    std::vector<Vector2> Anchors(size_t n) const {
        std::vector<Vector2> out;
        for (size_t i = 0; i < n; ++i)
            out.push_back(popup->clones[i]->GetRectTransform()->anchoredPosition);
        return out;
    }
    std::string ItemLabel(size_t i) const { return popup->clones[i]->GetComponentInChildren<Label>(true)->Text(); }

    Canvas* canvas = nullptr;
    GameManager* manager = nullptr;
    nUI::nButtonCoin::CoinController* coin = nullptr;
    PopupReward* popup = nullptr;
};

TEST(PopupRewardText, HoursMinutesSecondsCoinsAndCounts) {
    struct Case {
        RewardDefinition reward;
        const char* text;
    };
    // Times show only their largest whole unit and drop the rest: 5400 s is an hour and a half but
    // reads 1h, and 90 s reads 1m. Coins show the bare amount, while the other counted rewards
    // carry an x.
    for (Case c : {Case{{TypeReward::heart_unlimited, 5400}, "1h"}, Case{{TypeReward::heart_unlimited, 3600}, "1h"},
                   Case{{TypeReward::heart_unlimited, 90}, "1m"}, Case{{TypeReward::heart_unlimited, 45}, "45s"},
                   Case{{TypeReward::coin, 250}, "250"}, Case{{TypeReward::hammer, 2}, "x2"},
                   Case{{TypeReward::card_pack_3, 1}, "x1"}, Case{{TypeReward::no_ads, 1}, "x1"}})
        EXPECT_EQ(PopupReward::ItemText(c.reward), c.text) << c.reward.value;
}

TEST_F(PopupRewardTest, WithoutAChestItemsSitOnAThreeColumnGridWhoseLastRowIsAtZero) {
    std::vector<RewardDefinition> seven(7, {TypeReward::drill, 1});
    popup->SetDatas(-1, seven, "shop", nullptr);
    // Columns and rows are 300 apart. Seven items need three rows, so the top row sits at 600 and
    // the seventh, alone in its row, starts at the left column at height 0.
    std::vector<Vector2> expected{{-300, 600}, {0, 600}, {300, 600}, {-300, 300}, {0, 300}, {300, 300}, {-300, 0}};
    EXPECT_EQ(Anchors(7), expected);
    EXPECT_EQ(popup->btnClick_Txt->Text(), "Tap to claim");

    // The same popup takes a new set here. A single item is centred and does not go to the left
    // column as the seventh did above.
    popup->SetDatas(-1, {{TypeReward::coin, 5}}, "shop", nullptr);
    EXPECT_EQ(Anchors(1), (std::vector<Vector2>{{0, 0}})) << "one item sits in the middle";
}

TEST_F(PopupRewardTest, ASmallerGrantReusesTheItemsAndHidesTheRest) {
    std::vector<RewardDefinition> four{
        {TypeReward::coin, 10}, {TypeReward::hammer, 1}, {TypeReward::magnet, 2}, {TypeReward::heart_unlimited, 90}};
    popup->SetDatas(-1, four, "a", nullptr);
    // The objects are remembered by address, so the later comparison proves that the same items
    // were refilled and not replaced by equal ones.
    std::vector<GameObject*> first;
    for (auto& c : popup->clones)
        first.push_back(c.Get());
    EXPECT_EQ(ItemLabel(3), "1m");
    popup->SetDatas(-1, {{TypeReward::heart_unlimited, 45}, {TypeReward::drill, 3}}, "b", nullptr);
    // Two rewards still leave four clones; the surplus ones are switched off and kept for a later,
    // larger grant.
    ASSERT_EQ(popup->clones.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(popup->clones[i].Get(), first[i]);
    EXPECT_EQ(ItemLabel(0), "45s");
    EXPECT_EQ(ItemLabel(1), "x3");
    EXPECT_FALSE(popup->clones[2]->ActiveSelf());
    EXPECT_FALSE(popup->clones[3]->ActiveSelf());
}

TEST_F(PopupRewardTest, ClaimFliesTheCoinsGrantsTheRestOnceAndCompletesBeforeItGoes) {
    int missions = 0;
    // Counts through a pointer, so the test reads the total from its own variable.
    struct Probe {
        int* n;
        void On(const EventMissionProgress&) { ++*n; }
    } probe{&missions};
    EventDispatcher::AddListener(&probe, &Probe::On);
    bool shownAtComplete = false;
    int completes = 0;
    // The coins come as two separate rewards around the hammer, which shows that both are credited
    // and not just the first. The callback notes whether the popup is still shown at the moment it
    // runs.
    popup->SetDatas(-1, {{TypeReward::coin, 100}, {TypeReward::hammer, 2}, {TypeReward::coin, 5}}, "daily_reward", [&] {
        ++completes;
        shownAtComplete = popup->IsShow();
    });
    popup->SShow();
    EXPECT_TRUE(popup->isClaim) << "without a chest the first tap claims";
    Step(30);  // the items have grown; the tap target is back
    EXPECT_TRUE(popup->btnClick->GetGameObject()->ActiveSelf());

    popup->OnClickbtnClaim();
    // The two coin rewards add 105, so the balance was 200 before the tap. No frame is stepped in
    // between: the money is booked before the flights are seen to land.
    EXPECT_EQ(PersistentData::Coin().Value(), 305) << "the flights credit both coin rewards at once";
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 2);
    EXPECT_EQ(missions, 2) << "the coins are not granted a second time";
    popup->OnClickbtnClaim();  // a second tap while the items shrink
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 2);
    EXPECT_EQ(PersistentData::Coin().Value(), 305);

    Step(30);  // 0.5 s: the items have shrunk, their bursts show
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(shownAtComplete) << "onComplete runs before the popup disappears";
    EXPECT_TRUE(popup->IsShow());
    // One burst for each of the three rewards, the coins included.
    EXPECT_EQ(popup->listFX.size(), 3u);
    // At 60 frames a second this is just over the half second the popup waits before it closes;
    // the bursts are cleared with it.
    Step(31);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(popup->listFX.empty());
    EXPECT_EQ(completes, 1);
    auto booster = std::find_if(analytics->Records().begin(), analytics->Records().end(),
                                [](const auto& r) { return r.name == "booster"; });
    ASSERT_NE(booster, analytics->Records().end());
    bool placed = std::any_of(booster->params.begin(), booster->params.end(),
                              [](const auto& p) { return std::get<std::string>(p.value) == "daily_reward"; });
    EXPECT_TRUE(placed);
    // The dispatcher was given the address of a local variable, so the probe must be taken off
    // before it goes out of scope.
    EventDispatcher::RemoveListener(&probe, &Probe::On);
}

// A feature books its state in onClaim: it runs once, inside the grant's batch, so the
// reward and the booking land together; one that fails takes the grant back with it.
TEST_F(PopupRewardTest, OnClaimRunsOnceInsideTheGrantsBatch) {
    int claims = 0;
    bool inBatch = false;
    // Starts at -1, so a callback that never ran cannot be mistaken for one that saw no hammers.
    int hammersSeen = -1;
    // The fourth argument, onComplete, is left empty; the lambda is the fifth, onClaim.
    popup->SetDatas(-1, {{TypeReward::hammer, 2}}, "event", nullptr, [&] {
        ++claims;
        inBatch = engine::PlayerPrefs::InBatch();
        hammersSeen = PersistentData::CountBoosterHammer().Value();
    });
    popup->SShow();
    Step(30);
    EXPECT_EQ(claims, 0) << "nothing is booked before the tap";
    popup->OnClickbtnClaim();
    popup->OnClickbtnClaim();
    // Long enough for both the shrinking and the close delay, so a second booking made late would
    // be counted as well.
    Step(61);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(inBatch);
    EXPECT_EQ(hammersSeen, 2) << "the booking sees the grant";
    // The batch is closed again once the claim is over, so later writes are not held in it.
    EXPECT_FALSE(engine::PlayerPrefs::InBatch());

    popup->SetDatas(-1, {{TypeReward::drill, 4}}, "event", nullptr, [] { throw std::runtime_error("booking failed"); });
    popup->SShow();
    Step(30);
    // Read after the popup is shown and just before the tap, so the comparison covers the claim
    // alone.
    const int drills = PersistentData::CountBoosterDrill().Value();
    // The exception passes through the claim to the caller. The four drills must be rolled back
    // and the batch ended on that path too.
    EXPECT_THROW(popup->OnClickbtnClaim(), std::runtime_error);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), drills) << "a failed booking pays nothing";
    EXPECT_FALSE(engine::PlayerPrefs::InBatch());
}

TEST_F(PopupRewardTest, AChestOpensOnTheFirstTapAndTheItemsFlyOutOfIt) {
    // A chest type in the first argument adds the opening step; the other tests pass -1 for no
    // chest. With a chest the first tap only opens it and a further one would claim.
    popup->SetDatas(static_cast<int>(TypeChest::WOOD), {{TypeReward::drill, 1}, {TypeReward::coin, 20}}, "chest",
                    nullptr);
    ASSERT_TRUE(popup->myChest);
    EXPECT_EQ(popup->btnClick_Txt->Text(), "Tap to open");
    popup->SShow();
    EXPECT_FALSE(popup->isClaim);
    EXPECT_TRUE(popup->chestVFX->ActiveSelf());
    Step(10);
    EXPECT_EQ(popup->clones[0]->GetTransform()->LocalScale().x, 0.0f) << "nothing comes out before the tap";

    popup->OnClickbtnClaim();
    EXPECT_TRUE(popup->isClaim);
    // The animator changes state on a frame and not inside the tap, so it still reads Close here
    // and Open one step later.
    EXPECT_EQ(popup->ChestAnim->GetCurrentAnimatorStateInfo().name, "Close");
    Step();
    EXPECT_EQ(popup->ChestAnim->GetCurrentAnimatorStateInfo().name, "Open");
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), 0) << "opening the chest grants nothing";
    Step(60);
    // The expected place is taken from the popup's own layout for two items, so the test holds
    // when the layout is adjusted.
    const PopupReward::RewardSpawn* layout = popup->GetSpawnConfig(2);
    ASSERT_NE(layout, nullptr);
    EXPECT_NEAR(popup->clones[1]->GetRectTransform()->anchoredPosition.x, layout->anchors[1].x, 0.01f);
    EXPECT_NEAR(popup->clones[1]->GetTransform()->LocalScale().x, 1.0f, 0.01f);

    // The next grant replaces the chest.
    Ref<GameObject> oldChest = popup->myChest;
    popup->SetDatas(-1, {{TypeReward::coin, 1}}, "x", nullptr);
    Step();
    // A Ref tests false once its object is destroyed. The frame stepped before gives the removal
    // time to take effect.
    EXPECT_FALSE(oldChest);
    EXPECT_FALSE(popup->myChest);
}

TEST_F(PopupRewardTest, APopupDestroyedDuringItsCloseDelayIsNotTouchedAgain) {
    popup->SetDatas(-1, {{TypeReward::drill, 1}}, "x", nullptr);
    popup->SShow();
    Step(30);
    popup->OnClickbtnClaim();
    Step(30);  // shrunk: the close waits half a second on the persistent root
    Destroy(popup->GetGameObject());
    Step(60);  // the delayed close finds its owner gone and does nothing
    // The drill was granted at the tap, so losing the popup before its close neither takes it back
    // nor pays it twice.
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), 1);
}

TEST_F(PopupRewardTest, ABurstPlaysItsPopUpsInBlocksAndRemovesItself) {
    using nUI::nReward::UIRewardsAnim;
    // Compares x and y only. The size check leaves the lambda when it fails, so the loop never
    // reads past the shorter list.
    auto near = [](const std::vector<Vector3>& got, const std::vector<Vector3>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << i;
        }
    };
    // Two columns at 0.875 either side and rows 0.85 apart, with the last row at 0. Three pop-ups
    // need two rows, so the first pair is raised and the third sits at the lower left; two need
    // one row and stay at 0.
    near(UIRewardsAnim::Offsets(3, UIRewardsAnim::OFFSET_DEFAULT), {{-0.875f, 0.85f}, {0.875f, 0.85f}, {-0.875f, 0}});
    near(UIRewardsAnim::Offsets(2, UIRewardsAnim::OFFSET_DEFAULT), {{-0.875f, 0}, {0.875f, 0}});
    // The fifth starts the next block at the first place.
    near({UIRewardsAnim::Offsets(5, UIRewardsAnim::OFFSET_DEFAULT)[4]}, {{-0.875f, 0.85f}});

    UIRewardsAnim* burst = UIRewardsAnim::Create(
        {{TypeReward::coin, 5}, {TypeReward::hammer, 2}, {TypeReward::heart_unlimited, 1800}}, canvas->GetGameObject());
    ASSERT_EQ(burst->clones.size(), 3u);
    EXPECT_EQ(burst->clones[0]->text->Text(), "+5");
    EXPECT_EQ(burst->clones[1]->text->Text(), "+2");
    // Only checks that the time reward has some text; its wording is not fixed here.
    EXPECT_FALSE(burst->clones[2]->text->Text().empty());
    EXPECT_FALSE(burst->clones[0]->GetGameObject()->ActiveSelf()) << "hidden until played";
    // Watches the burst from outside, because the burst pointer must not be used after it has
    // removed itself.
    Ref<GameObject> whole(burst->GetGameObject());
    burst->Play({10, 20, 0});
    EXPECT_TRUE(burst->clones[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(burst->clones[1]->GetGameObject()->ActiveSelf()) << "0.1 s apart";
    // Seven frames are about 0.117 s, just past the 0.1 s between one pop-up and the next.
    Step(7);
    EXPECT_TRUE(burst->clones[1]->GetGameObject()->ActiveSelf());
    // The play position plus the second place's offset: 10 + 0.875.
    EXPECT_NEAR(burst->clones[1]->GetTransform()->Position().x, 10.875f, 1e-3f);
    // Two more seconds, safely beyond the 1.7 s after which the burst is gone.
    Step(120);  // 0.2 + 1.5 s after the last one started
    EXPECT_FALSE(whole);
}

}  // namespace
