// The fly-effect runner with its real effects: spawning from the collection,
// the first-check wait, groups one after another, stopping under a popup, the
// completion event; and the effects' own rules. Stepped frames throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nTween/TweenEffects.h"
#include "game/nUI/nTween/TweenManager.h"
#include "lib/qvm/PanelHooks.h"
#include "lib/qvm/PopupUI.h"

namespace {
using engine::Canvas;
using engine::DestroyImmediate;
using engine::GameObject;
using engine::Ref;
using engine::Templates;
using engine::Transform;
using namespace nUI;
using namespace nUI::nTween;
using nGame::nData::PersistentData;
using nGame::nGameEvent::EventDispatcher;
using nGame::nGameEvent::EventTweenHomeIconComplete;

// Any panel other than home will do to cover it; this one has no behaviour of its own.
class CoverPopup : public lib::qvm::PopupUI<CoverPopup> {};

// Builds a small home scene by hand: two canvases, the home panel, the effect runner and the
// screen registry. A test spawns effects, asks the runner for a check with RunRemainTween and
// steps frames, while the completion event is counted in `completions`. The runner plays effects
// only while home is the one panel showing, so the tests steer it through home's shown state and a
// covering popup.
class FlyEffectsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        lib::qvm::PanelHooks::Clear();
        for (const char* name : {"FlyHome", "FlyCover"}) {
            // The loop variable is captured by value because the template runs after the loop has
            // ended; a reference would dangle by then.
            Templates::Register(name, [name](GameObject* parent) {
                GameObject* go = GameObject::CreateUI(name, parent);
                GameObject::CreateUI("Content", go);
                if (std::string(name) == "FlyHome")
                    go->AddComponent<PanelHome>();
                else
                    go->AddComponent<CoverPopup>();
                return go;
            });
        }
        screen = GameObject::CreateUI("CanvasScreen")->AddComponent<Canvas>();
        popups = GameObject::CreateUI("CanvasPopup")->AddComponent<Canvas>();
        // Places the popup canvas above the screen canvas, so that a shown cover counts as lying
        // over home.
        popups->sortingOrder = 10;
        home = static_cast<PanelHome*>(
            Templates::Instantiate("FlyHome", screen->GetGameObject())->GetComponent<lib::qvm::PanelUI>());
        runner = GameObject::CreateUI("TweenManager", screen->GetGameObject())->AddComponent<nTween::TweenManager>();
        // BattlePass and WinStreak form the first group and TournamentPoint the second. Every
        // other kind is in no group, which the stray effect in a later test depends on.
        runner->tweenPriority = {{{TweenObject::BattlePass, TweenObject::WinStreak}}, {{TweenObject::TournamentPoint}}};
        gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
        gui->canvasScreen = screen;
        gui->canvasPopup = popups;
        EventDispatcher::AddListener(this, &FlyEffectsTest::OnComplete);
        // One frame lets the scene's components start before the registry is asked to create the
        // cover.
        Step();
        cover = static_cast<CoverPopup*>(gui->Create("FlyCover", true));
        target = GameObject::CreateUI("HomeIcon", screen->GetGameObject())->GetTransform();
    }
    // The listener goes first because the dispatcher would otherwise keep a pointer to a finished
    // fixture. The registry is destroyed while the engine set up by the base is still alive, so
    // the base tear-down comes last.
    void TearDown() override {
        EventDispatcher::RemoveListener(this, &FlyEffectsTest::OnComplete);
        DestroyImmediate(gui->GetGameObject());
        lib::qvm::PanelHooks::Clear();
        Templates::Unregister("FlyHome");
        Templates::Unregister("FlyCover");
        GameFixture::TearDown();
    }
    void OnComplete(const EventTweenHomeIconComplete&) { ++completions; }
    // Returns the number of the frame on which the event arrived, or -1 if the limit passes.
    // `completions` must be zero beforehand, or the first frame already counts as a success.
    int StepUntilComplete(int limit = 600) {
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (completions > 0) return f;
        }
        return -1;
    }

    Canvas *screen = nullptr, *popups = nullptr;
    PanelHome* home = nullptr;
    nTween::TweenManager* runner = nullptr;
    GUIManager* gui = nullptr;
    CoverPopup* cover = nullptr;
    Transform* target = nullptr;
    int completions = 0;
};

// Keeps reloadLock as the runner starts with it, so the first check includes the half-second wait.
// The tests that clear the lock skip that wait.
TEST_F(FlyEffectsTest, TheFirstCheckWaitsHalfASecondLaterOnesTwoFramesAndReportOnce) {
    home->SetIsShow(true);  // home alone, without its own open event
    runner->RunRemainTween();
    Step(30);  // one frame, then 0.483 s of the half second
    EXPECT_EQ(completions, 0);
    // The next frame makes it 30 sixtieths, which completes the half second. Nothing was spawned,
    // so the check reports at once.
    EXPECT_EQ(StepUntilComplete(5), 1);
    Step(20);
    EXPECT_EQ(completions, 1) << "the completion event goes once";

    // The counter is reset so that the second check can be told from the first. It reports on its
    // second frame, with no half-second wait.
    completions = 0;
    runner->RunRemainTween();
    Step();
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(FlyEffectsTest, GroupsPlayOneAfterAnotherAndUnlistedItemsNeverPlay) {
    runner->reloadLock = false;
    home->SetIsShow(true);
    bool streakDone = false, pointsDone = false;
    TweenUI* streak = runner->Spawn(TweenObject::WinStreak, 3, target, [&] { streakDone = true; });
    TweenUI* pass = runner->Spawn(TweenObject::BattlePass, 1, target);
    // The order is checked inside the callback, since both flags are true by the end and could no
    // longer show which came first.
    TweenUI* points = runner->Spawn(TweenObject::TournamentPoint, 2, target, [&] {
        pointsDone = true;
        EXPECT_TRUE(streakDone) << "the second group waits for the whole first one";
    });
    TweenUI* stray = runner->Spawn(TweenObject::TurboRacePoint, 1, target);
    ASSERT_TRUE(streak && pass && points && stray);
    // Effects are destroyed when they finish, so a raw pointer cannot tell later whether this one
    // survived. The Ref turns false once its object is gone.
    Ref<TweenUI> strayRef(stray);

    runner->RunRemainTween();
    // Two frames start the first group. The raw pointers are read only here, before any effect can
    // have finished and been destroyed.
    Step(2);
    EXPECT_TRUE(streak->isPlaying);
    EXPECT_TRUE(pass->isPlaying) << "a group's effects play together";
    EXPECT_FALSE(points->isPlaying);
    EXPECT_GE(StepUntilComplete(), 1);
    EXPECT_TRUE(pointsDone);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(strayRef);
    EXPECT_FALSE(strayRef->isPlaying) << "an item no group lists is never played";
}

// A popup opening over home cuts the running group short, but the group that has not started must
// stay for the next time home is alone.
TEST_F(FlyEffectsTest, APopupOverHomeStopsPlayingEffectsAndKeepsPendingOnes) {
    // Connects the panels to the runner, so that showing the cover finishes the playing effects.
    // The lambda holds the fixture, which is why TearDown clears the hooks.
    lib::qvm::PanelHooks::finishAllFlyEffects = [this] { runner->FinishAllTween(); };
    runner->reloadLock = false;
    home->SetIsShow(true);
    bool streakDone = false;
    Ref<TweenUI> streak = runner->Spawn(TweenObject::WinStreak, 5, target, [&] { streakDone = true; });
    Ref<TweenUI> points = runner->Spawn(TweenObject::TournamentPoint, 1, target);
    runner->RunRemainTween();
    Step(3);
    ASSERT_TRUE(streak->isPlaying);

    cover->SShow();
    EXPECT_TRUE(streakDone) << "stopped at once, its callback ran";
    // The callback ran inside SShow, but the effect's object needs this frame to be destroyed.
    Step();
    EXPECT_FALSE(streak);
    runner->RunRemainTween();  // covered: nothing happens
    Step(60);
    ASSERT_TRUE(points);
    EXPECT_FALSE(points->isPlaying);
    EXPECT_EQ(completions, 0);

    cover->HHide();
    // Home is marked as shown again, because the runner starts only with home alone on screen. The
    // points effect left over from before the popup then plays.
    home->SetIsShow(true);
    runner->RunRemainTween();
    EXPECT_GE(StepUntilComplete(), 1);
    EXPECT_FALSE(points);
}

// The first group is already playing when home hides, and the second still waits. Over the next
// 300 frames, five seconds, the check must give up without reporting, so nobody waiting for the
// event takes the effects for finished.
TEST_F(FlyEffectsTest, HomeHidingWhileTheCheckPollsEndsItWithoutTheEvent) {
    runner->reloadLock = false;
    home->SetIsShow(true);
    runner->Spawn(TweenObject::WinStreak, 2, target);
    runner->Spawn(TweenObject::TournamentPoint, 1, target);
    runner->RunRemainTween();
    Step(3);
    home->SetIsShow(false);
    Step(300);
    EXPECT_EQ(completions, 0);
}

// A missing configuration row and a missing prefab each return null and leave their own message in
// the crash reports, so a gap in the collection costs the effect but not the game.
TEST_F(FlyEffectsTest, SpawnLogsMissingRowsAndReplacesAnEarlierUnplayedEffect) {
    runner->_tweenCollection.tweens.erase(runner->_tweenCollection.tweens.begin());  // BattlePass
    EXPECT_EQ(runner->Spawn(TweenObject::BattlePass, 2, target), nullptr);
    runner->_tweenCollection.tweensPrefabs.clear();
    EXPECT_EQ(runner->Spawn(TweenObject::WinStreak, 2, target), nullptr);
    const auto& reports = crashes->Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "Missing Tween Config: BattlePass"), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "Missing Tween Prefab: HomeIcon"), reports.end());

    // The default collection has to come back, because the spawns below need both the rows and the
    // prefabs removed above.
    runner->_tweenCollection = TweenCollection::Default();
    Ref<TweenUI> first = runner->Spawn(TweenObject::WinStreak, 2, target);
    Ref<TweenUI> second = runner->Spawn(TweenObject::WinStreak, 4, target);
    Step();
    EXPECT_FALSE(first) << "the unplayed earlier effect goes";
    // The runner keeps one effect for each kind. A second spawn of the same kind takes the slot,
    // and the earlier one is gone after the next frame.
    EXPECT_EQ(runner->_tweenUIDict[TweenObject::WinStreak].Get(), second.Get());
    runner->TestSpawn();
    EXPECT_EQ(runner->_lastValue, 4);
}

TEST_F(FlyEffectsTest, HomeIconEffectsLabelAndCountTheirIconsAndSqueezeTheTarget) {
    // The expected delays fit 1.2 s shared among the icons with a ceiling of 0.4 s: one or three
    // icons give 0.4, four give 0.3 and five give 0.24.
    EXPECT_FLOAT_EQ(TweenHomeIcon::GetDelay(1), 0.4f);
    EXPECT_FLOAT_EQ(TweenHomeIcon::GetDelay(3), 0.4f);
    EXPECT_FLOAT_EQ(TweenHomeIcon::GetDelay(4), 0.3f);
    EXPECT_FLOAT_EQ(TweenHomeIcon::GetDelay(5), 0.24f);

    // A value of 1 gets one icon and no label. The next effect uses another kind, since spawning
    // the same one would replace this.
    auto* one = static_cast<TweenHomeIcon*>(runner->Spawn(TweenObject::WinStreak, 1, target));
    EXPECT_EQ(one->valueTxt->Text(), "");
    EXPECT_EQ(one->spawnedGameObject.size(), 1u);
    auto* seven = static_cast<TweenHomeIcon*>(runner->Spawn(TweenObject::TournamentPoint, 7, target));
    EXPECT_EQ(seven->valueTxt->Text(), "+7");
    // Seven points fly as five icons: the label carries the real value while the number of icons
    // stops growing.
    ASSERT_EQ(seven->spawnedGameObject.size(), 5u);

    Ref<TweenUI> ref(seven);
    seven->Play();
    // 61 frames are about 1.02 s, just past the 0.99 s that the first icon needs, so exactly one
    // arrival has been counted.
    Step(61);  // 0.53 s delay + 0.46 s flight of the first icon
    EXPECT_EQ(seven->punchScaleCount, 1);
    EXPECT_LT(target->LocalScale().x, 1.0f) << "the squeeze starts with the first arrival";
    Step(60);
    EXPECT_FALSE(ref) << "the last arrival ends the effect";
    // The squeeze runs on the target, which outlives the effect, so it needs these extra frames to
    // finish after the effect has gone.
    Step(60);
    EXPECT_FLOAT_EQ(target->LocalScale().x, 1.0f) << "2 x n yoyo steps end where they began";
}

// The wallet goes from 100 to 130 at the spawn. The flight is only for show, so cutting it short
// neither loses the coins nor pays them again.
TEST_F(FlyEffectsTest, ACoinEffectCreditsWhenSetUpNotWhenItPlays) {
    PersistentData::Coin().SetValue(100);
    Ref<TweenUI> coins = runner->Spawn(TweenObject::Coin, 30, target, {}, std::string("lucky_wheel"));
    EXPECT_EQ(PersistentData::Coin().Value(), 130);
    bool placed = false;
    // Only records named "coin" have their values read as text. std::get throws on another type,
    // so each parameter of such a record must be a string.
    for (const auto& r : analytics->Records())
        for (const auto& p : r.params)
            placed |= r.name == "coin" && std::get<std::string>(p.value) == "lucky_wheel";
    EXPECT_TRUE(placed) << "the analytics event goes out during set-up, with the placement";
    coins->Play();
    Step(5);
    coins->Stop();
    EXPECT_EQ(PersistentData::Coin().Value(), 130) << "stopped mid-flight: already paid, not twice";
}

// While the banner is alive the runner hands out the same one, so several entries queue on it.
// Once it has gone, asking again creates another.
TEST_F(FlyEffectsTest, TheBannerCountsUpEachEntryAndGoesWhenItsQueueIsEmpty) {
    TweenMissionNotification* banner = runner->tweenMissionNotification();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(runner->tweenMissionNotification(), banner);
    banner->AddNotification({"ui/icon_star", "Win 3 levels", 3});
    banner->AddNotification({"ui/icon_star", "Use 2.5 boosters", 2.5f});
    Ref<TweenUI> ref(banner);
    // Adding entries leaves the labels alone; the first entry's goal is written when Play begins.
    EXPECT_EQ(banner->sliderMax->Text(), "");
    banner->Play();
    EXPECT_EQ(banner->sliderMax->Text(), "/3");
    // Starts from the text at Play and stores a text only when it changes. The list therefore
    // shows each number once, and a skipped one would make the comparison fail.
    std::vector<std::string> progress{banner->sliderProgress->Text()};
    for (int f = 0; f < 90; ++f) {
        Step();
        if (banner->sliderProgress->Text() != progress.back()) progress.push_back(banner->sliderProgress->Text());
    }
    EXPECT_EQ(progress, (std::vector<std::string>{"0", "1", "2", "3"}));
    Step(200);
    EXPECT_FALSE(ref) << "two entries, then it ends";
    TweenMissionNotification* next = runner->tweenMissionNotification();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(TweenMissionNotification::ShortText(2.5f), "2.5");
}

TEST_F(FlyEffectsTest, TheScrewCollectionEffectCallsBackOnceAQuarterSecondBeforeItGoes) {
    int calls = 0;
    Ref<TweenUI> effect = runner->Spawn(TweenObject::ScrewCollectionPoint, 12, target, [&] { ++calls; });
    ASSERT_TRUE(effect);
    effect->Play();
    int frames = 0;
    // Counts the frames to the callback, with a ceiling so that a callback that never comes fails
    // the check instead of hanging the run.
    while (calls == 0 && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(frames / 60.0, 1.05, 0.05) << "0.55 s of appearing, 0.5 s of flight";
    // 13 frames after the callback are 0.22 s and 16 are 0.27 s, so the two checks enclose the
    // quarter second.
    Step(13);
    EXPECT_TRUE(effect);
    Step(3);
    EXPECT_FALSE(effect);
    EXPECT_EQ(calls, 1);
}

// The icons are copies of a hidden template and must share its parent. Each starts with the place
// and size of its source and takes on the size of its target during the flight.
TEST_F(FlyEffectsTest, RewardIconsGoUnderTheTemplatesParentAndFlyToTheirTargetsSizes) {
    RegisterEffectTemplates();
    auto* effect = Templates::Instantiate("TweenReward", screen->GetGameObject())->GetComponent<TweenReward>();
    ASSERT_NE(effect, nullptr);
    GameObject* look = effect->imageTemplate.Get();
    ASSERT_NE(look, nullptr);
    Transform* icons = look->GetTransform()->Parent();
    // If the template hung directly under the effect, the parent check below could not tell the
    // two places apart.
    ASSERT_NE(icons, effect->GetTransform()) << "the fixture needs a parent apart from the effect";

    auto rect = [&](const char* name, engine::Vector2 at, engine::Vector2 size) {
        auto* r = GameObject::CreateUI(name, screen->GetGameObject())->GetRectTransform();
        r->SetPosition({at.x, at.y, 0});
        r->sizeDelta = size;
        return r;
    };
    // The sources differ in both place and size, so an icon that took the wrong one would be
    // noticed.
    engine::RectTransform* from[] = {rect("From0", {100, 100}, {50, 50}), rect("From1", {200, 100}, {60, 60})};
    engine::RectTransform* to = rect("To0", {500, 900}, {150, 150});
    effect->SetupReward({{nGame::nConfig::TypeReward::coin, 10}, {nGame::nConfig::TypeReward::hammer, 1}},
                        {from[0], from[1]}, {to});  // the second has no target: it heads for the origin
    ASSERT_EQ(effect->tempRewards.size(), 2u);
    EXPECT_FALSE(look->ActiveSelf()) << "the template is hidden";
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GameObject* icon = effect->tempRewards[i].Get();
        EXPECT_EQ(icon->GetTransform()->Parent(), icons);
        EXPECT_EQ(icon->GetTransform()->Position().x, from[i]->Position().x);
        EXPECT_EQ(icon->GetRectTransform()->Size(), from[i]->Size());
    }

    Ref<TweenUI> ref(effect);
    Ref<GameObject> first = effect->tempRewards[0];
    effect->Play();
    // Half way through the one-second flight, the first icon must be somewhere between its source
    // size of 50 and its target size of 150.
    Step(30);
    EXPECT_TRUE(ref);
    EXPECT_EQ(effect->tweenCount, 0);
    const engine::Vector2 half = first->GetRectTransform()->Size();
    EXPECT_GT(half.x, 50.0f);
    EXPECT_LT(half.x, 150.0f);
    Step(32);
    EXPECT_FALSE(ref) << "one second of flight, then the last arrival ends it";
}

// The number of screws comes from the effect's own totalScrew. The value 3 is stored but does not
// change how many fly.
TEST_F(FlyEffectsTest, TheScrewBurstAlwaysFliesTotalScrewAndEndsOnTheLastArrival) {
    RegisterEffectTemplates();
    GameObject* holder = GameObject::CreateUI("Holder", screen->GetGameObject());
    // The holder is kept away from both the origin and the target, so the distance check below
    // shows that the burst really opens around the parent.
    holder->GetTransform()->SetPosition({300, 400, 0});
    auto* effect = Templates::Instantiate("TweenScrewCollectionOld", holder)->GetComponent<TweenScrewCollectionOld>();
    ASSERT_NE(effect, nullptr);
    target->SetPosition({800, 1500, 0});
    effect->Setup("ignored", 3, target);
    EXPECT_EQ(effect->value, 3);
    Ref<TweenUI> ref(effect);
    effect->Play();
    Step();
    EXPECT_EQ(static_cast<int>(effect->GetTransform()->ChildCount()), effect->totalScrew) << "not the value";
    for (int i = 0; i < effect->GetTransform()->ChildCount(); ++i) {
        const engine::Vector3 p = effect->GetTransform()->GetChild(i)->Position();
        EXPECT_LT(engine::Vector3::Distance(p, {300, 400, 0}), 171.0f) << "spread around the parent";
    }
    int frames = 0;
    // The effect removes itself, so its Ref decides when to stop. The three stages add up to 1.3
    // s, or 78 frames, and the limit of 80 leaves a little room.
    while (ref && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(ref) << "ended by the last arrival";
    EXPECT_LE(frames, 80) << "at most 0.5 s of spread, 0.3 s of delay and 0.5 s of flight";
}

}  // namespace
