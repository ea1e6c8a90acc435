// The animation stand-ins on a stepped clock: state machines, legacy clips and
// skeletal tracks, and when their events fire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60.0;

class AnimatorTest : public testsupport::EngineFixture {
protected:
    std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
        auto c = AnimatorController::Parse(json, "test");
        EXPECT_TRUE(c.has_value());
        return std::make_shared<const AnimatorController>(std::move(*c));
    }
};

// Step() moves the clock by one frame of 1/60 s. Transitions are decided before a state's time
// moves on: a trigger enters its state on the next step, which already plays 1/60 s of it, while
// an exit time reached in one frame is acted on in the next.
TEST_F(AnimatorTest, PanelTriggersMoveThroughItsStatesWithTheClipsLengths) {
    GameObject* go = GameObject::Create("Content");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* anim = go->AddComponent<Animator>();
    ASSERT_TRUE(anim->LoadController("anim/panel_controller"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    anim->SetTrigger("FadeIn");
    Step();
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("FadeIn"));
    EXPECT_FLOAT_EQ(info.length, 0.25f);
    EXPECT_FALSE(anim->IsTriggerSet("FadeIn")) << "a transition uses its trigger up";
    // One frame is 0.0167 / 0.25 = 0.067 of the clip, so the scale has grown by 0.15 * 0.067 =
    // 0.01, from 0.85 to 0.86.
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 0.85f + 0.15f * (1.0f / 60 / 0.25f), 1e-4f);

    Step(14);  // 0.25 s into the state
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("FadeIn"));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Step();  // the exit time has been reached
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Shown"));
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 1);

    anim->SetTrigger("FadeOut");
    Step(10);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("FadeOut"));
    // Ten frames are 0.167 s of a 0.2 s fade, which leaves an alpha of 0.167. Five more make 0.25
    // s, past the clip's end, so Hidden has taken over by then.
    EXPECT_NEAR(group->alpha, 1 - 10.0f / 60 / 0.2f, 1e-4f);
    Step(5);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Hidden"));
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(AnimatorTest, EventsFireOnTheFrameTheirTimeIsPassedAndEveryLoop) {
    GameObject* go = GameObject::Create("Chest");
    auto* anim = go->AddComponent<Animator>();
    // Closed is where the controller starts. No transition leads out of Opening, so it stays
    // current after its second is up; its events sit at both edges of the clip and in the middle.
    anim->SetController(Controller(R"({
        "parameters": [ { "name": "Open", "type": "trigger" }, { "name": "Shake", "type": "bool" } ],
        "states": [ { "name": "Closed", "length": 0.5, "loop": true, "events": [ { "t": 0.25, "name": "Tick" } ] },
                    { "name": "Opening", "length": 1, "events": [ { "t": 0, "name": "Begin" }, { "t": 0.5, "name": "Pop" },
                                                                 { "t": 1, "name": "Done" } ] },
                    { "name": "Shaking", "length": 1, "loop": true } ],
        "transitions": [ { "from": "Closed", "to": "Opening", "conditions": [ { "param": "Open" } ] },
                         { "from": "Closed", "to": "Shaking", "conditions": [ { "param": "Shake", "value": true } ] },
                         { "from": "Shaking", "to": "Closed", "conditions": [ { "param": "Shake", "value": false } ] } ] })"));
    std::vector<std::pair<std::string, int64_t>> fired;
    // The hooks run later, inside Step, when the loop variable is gone, so name is captured by
    // value. They share fired, which keeps the firing order.
    for (const char* name : {"Tick", "Begin", "Pop", "Done"})
        anim->AddEventHook(name, [&, name] { fired.emplace_back(name, Time::FrameCount()); });

    Step(60);  // one second of a looping half-second state: its event fires every loop
    ASSERT_EQ(fired.size(), 2u);
    // The loop is 30 frames long with Tick 15 frames in: frame 15, then 15 + 30 = 45. The next
    // would be 75, after the 60 steps.
    EXPECT_EQ(fired[0], (std::pair<std::string, int64_t>{"Tick", 15}));
    EXPECT_EQ(fired[1], (std::pair<std::string, int64_t>{"Tick", 45}));

    fired.clear();
    anim->SetTrigger("Open");
    Step(70);
    ASSERT_EQ(fired.size(), 3u);
    // The trigger is set after frame 60, so Opening is entered on frame 61 and its event at time 0
    // fires right there. Frame 61 is the first of the state's frames, which puts 0.5 s (30 frames)
    // at 90 and 1 s (60 frames) at 120.
    EXPECT_EQ(fired[0], (std::pair<std::string, int64_t>{"Begin", 61}));
    EXPECT_EQ(fired[1], (std::pair<std::string, int64_t>{"Pop", 90}));  // 0.5 s after entering at frame 61
    EXPECT_EQ(fired[2], (std::pair<std::string, int64_t>{"Done", 120}));
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f) << "a one-shot state runs on past its end";

    // Bool conditions; disabling pauses, enabling again starts over from the default state.
    anim->Play("Closed");
    anim->SetBool("Shake", true);
    Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Shaking"));
    anim->SetEnabled(false);
    float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;
    Step(30);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, before);
    anim->SetEnabled(true);
    // No step lies between enabling and these reads: enabling itself resets the state and the
    // parameters. If Shake stayed true, the next frame would leave Closed for Shaking again.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Closed"));
    EXPECT_FALSE(anim->GetBool("Shake"));
}

TEST_F(AnimatorTest, BadDataAndUnhookedEventsAreReportedNotFatal) {
    testsupport::LogCapture log;
    // Refused are a controller without states, a transition to an unknown state, and text that is
    // not JSON. The second argument is the name the log reports.
    EXPECT_FALSE(AnimatorController::Parse(R"({ "states": [] })", "empty"));
    EXPECT_FALSE(AnimatorController::Parse(R"({ "states": [ { "name": "A" } ],
        "transitions": [ { "from": "A", "to": "B" } ] })",
                                           "dangling"));
    EXPECT_FALSE(AnimatorController::Parse("{ not json", "broken"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "dangling"));

    GameObject* go = GameObject::Create("A");
    auto* anim = go->AddComponent<Animator>();
    EXPECT_FALSE(anim->LoadController("anim/no_such_controller"));
    // The event lies three frames in (0.05 s) and has no hook, and Missing is not a parameter
    // here. Each leaves a warning with its name while the animator keeps stepping.
    anim->SetController(Controller(
        R"({ "states": [ { "name": "A", "length": 0.1, "events": [ { "t": 0.05, "name": "Nobody" } ] } ] })"));
    anim->SetTrigger("Missing");
    Step(10);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Nobody"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Missing"));
}

// Track paths name a child of the object holding the Animation. Values run linearly between keys:
// 15 frames are 0.25 s, half the clip, giving y = 50 and 45 degrees.
TEST_F(AnimatorTest, LegacyClipsPlayByNameAndHoldTheirLastPose) {
    GameObject* go = GameObject::Create("Coin");
    GameObject* icon = GameObject::Create("Icon", go);
    auto* anim = go->AddComponent<Animation>();
    auto clip = AnimationClip::Parse(R"({ "length": 0.5,
        "tracks": [ { "path": "Icon", "property": "position", "keys": [ { "t": 0, "v": [0, 0] }, { "t": 0.5, "v": [0, 100] } ] },
                    { "path": "Icon", "property": "rotation", "keys": [ { "t": 0, "v": 0 }, { "t": 0.5, "v": 90 } ] } ],
        "events": [ { "t": 0.5, "name": "Landed" } ] })",
                                     "bounce");
    ASSERT_TRUE(clip);
    anim->AddClip(std::make_shared<const AnimationClip>(*clip), "bounce");
    ASSERT_TRUE(anim->LoadClip("anim/popup_fade_in", "in"));
    int landed = 0;
    anim->AddEventHook("Landed", [&] { ++landed; });

    EXPECT_FALSE(anim->Play("missing"));
    ASSERT_TRUE(anim->Play("bounce"));
    Step(15);
    EXPECT_NEAR(icon->GetTransform()->LocalPosition().y, 50, 1e-3f);
    EXPECT_NEAR(icon->GetTransform()->LocalEulerAngles().z, 45, 1e-3f);
    // 35 frames in all are 0.58 s, past the 0.5 s clip. Landed lies exactly on the clip's end and
    // must still fire, just once.
    Step(20);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(landed, 1);
    EXPECT_FLOAT_EQ(icon->GetTransform()->LocalPosition().y, 100);
    EXPECT_TRUE(anim->Play("in"));
    EXPECT_TRUE(anim->IsPlaying("in"));
}

class SkeletonTest : public testsupport::EngineFixture {
protected:
    // Animations are declared by name and length in seconds. The listeners write to one list with
    // the frame number, so tests can check both the order of events and the frame each falls on.
    void SetUp() override {
        EngineFixture::SetUp();
        skel = GameObject::Create("Chest")->AddComponent<SkeletonAnimation>();
        skel->SetAnimations({{"idle", 1.0f}, {"open", 0.5f}, {"opened", 2.0f}});
        skel->onStart.AddListener([this](TrackEntry& e) { Log("start " + e.animation); });
        skel->onComplete.AddListener([this](TrackEntry& e) { Log("complete " + e.animation); });
        skel->onEnd.AddListener([this](TrackEntry& e) { Log("end " + e.animation); });
    }
    void Log(const std::string& what) { events.push_back({what, Time::FrameCount()}); }
    SkeletonAnimation* skel = nullptr;
    std::vector<std::pair<std::string, int64_t>> events;
};

TEST_F(SkeletonTest, QueuedAnimationsStartWhenTheOneBeforeEndsPlusTheirDelay) {
    skel->SetAnimation(0, "open", false);
    skel->AddAnimation(0, "opened", true, 0);     // after open's 0.5 s
    skel->AddAnimation(0, "idle", false, 0.25f);  // 0.25 s after opened starts
    EXPECT_EQ(skel->QueuedCount(0), 2);

    Step(60);
    using E = std::pair<std::string, int64_t>;
    // SetAnimation takes effect on the next step, frame 1. After 30 frames open completes, ends
    // and hands over, in that order. The delay of idle is 15 frames from the start of opened, 30 +
    // 15 = 45, so opened is cut off before its 2 s are up and ends without a complete.
    EXPECT_EQ(events, (std::vector<E>{{"start open", 1},
                                      {"complete open", 30},
                                      {"end open", 30},
                                      {"start opened", 30},
                                      {"end opened", 45},
                                      {"start idle", 45}}));
    EXPECT_EQ(skel->GetCurrent(0)->animation, "idle");
    EXPECT_NEAR(skel->GetCurrent(0)->trackTime, 0.25f, 1e-4f);

    // A finished one-shot holds; a looping current hands over at the end of its loop.
    events.clear();
    Step(60);
    // Started on frame 45 and 60 frames long, idle completes on 105. With nothing queued it stays
    // current, so no end follows.
    EXPECT_EQ(events, (std::vector<E>{{"complete idle", 105}}));
    EXPECT_TRUE(skel->GetCurrent(0)->IsComplete());
    auto loop = skel->SetAnimation(0, "opened", true);
    Step(30);  // half-way through the first loop
    // The loop began after frame 120 and lasts 2 s, 120 frames. A delay of 0 waits for it to
    // finish, so open starts on frame 240 instead of at once.
    skel->AddAnimation(0, "open", false, 0);
    Step(90);
    EXPECT_EQ(skel->GetCurrent(0)->animation, "open");
    EXPECT_EQ(events.back(), (E{"start open", 240}));
}

TEST_F(SkeletonTest, SetReplacesAndClearEndsTracksAndDelaysHoldTheFirstEntry) {
    skel->AddAnimation(1, "idle", true, 0.5f);  // an empty track waits out the delay first
    Step(29);
    EXPECT_TRUE(events.empty());
    Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "start idle");

    skel->AddAnimation(1, "open", false, 0);
    // The replaced idle ends inside this call, without a step. Its successor would start on the
    // next step, so clearing the track before that gives it neither start nor end.
    skel->SetAnimation(1, "opened", false);  // drops the queue
    EXPECT_EQ(skel->QueuedCount(1), 0);
    EXPECT_EQ(events.back().first, "end idle");
    EXPECT_EQ(skel->SetAnimation(1, "nope", false), nullptr);
    skel->ClearTrack(1);
    Step();  // "opened" never started, so no end for it
    EXPECT_EQ(events.back().first, "end idle");
    EXPECT_EQ(skel->GetCurrent(1), nullptr);

    skel->SetAnimation(0, "idle", true);
    skel->SetAnimation(2, "idle", true);
    // Both entries must have started, or clearing them would report no end. ClearTracks then ends
    // them at once, one event per track.
    Step();
    events.clear();
    skel->ClearTracks();
    EXPECT_EQ(events.size(), 2u);

    // Time scale stretches the timeline.
    skel->timeScale = 0.5f;
    skel->SetAnimation(0, "open", false);
    // At half speed the 0.5 s of open take 1 s, 60 frames, so the 59th step falls just short.
    Step(59);
    EXPECT_NE(events.back().first, "complete open");
    Step();
    EXPECT_EQ(events.back().first, "complete open");
}

}  // namespace
