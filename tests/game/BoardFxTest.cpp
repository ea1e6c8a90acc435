// How play sounds and moves: every sound of a move, a booster and a blocker at
// its moment on a recording back end, the animation events at their game
// times, the Sound switch, and the effects that never change play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/ParticleSystem.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nGameComponent/AnchorToPosition.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BoardFx.h"
#include "game/nGame/nGameComponent/BombController.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameComponent/ScrewVfxHelper.h"

using namespace gametest;
using engine::RecordingAudioBackend;
using nGame::nData::PersistentData;
using nGame::nLevel::LayerDef;
using nGame::nLevel::LevelDef;
using nGame::nLevel::ScrewDef;

namespace {

// Palette ids as the screws and boxes of a LevelDef take them. Red opens the first box of Board(),
// blue the second, and green has no box there, so a green screw finds no matching one.
constexpr int RED = 5, BLUE = 3, GREEN = 0;

// Puts a recording back end under the audio system, so a test can ask which clips started, when
// and how loudly, without a sound device.
class BoardFx : public PlayFixture {
protected:
    // Restart() calls this again in the middle of a test, so whatever a fresh board needs has to
    // be set up here and not in a constructor.
    void SetUp() override {
        PlayFixture::SetUp();
        backend = std::make_shared<RecordingAudioBackend>();
        engine::AudioSystem::SetBackend(backend);
        nGame::nController::SoundController::Create();
    }
    // The audio system lets go of the back end before the base fixture tears down; the fixture's
    // own pointer keeps the journal readable until then.
    void TearDown() override {
        engine::AudioSystem::SetBackend(nullptr);
        PlayFixture::TearDown();
    }
    // Gives a table test a fresh runtime for its next case. SetUp() also makes a new back end, so
    // the earlier journal is gone, and pointers to objects of the old board must not be used
    // afterwards.
    void Restart() {
        engine::Runtime::Reset();
        SetUp();
    }
    // Screw 1 (blue) may carry a blocker, on its bar with screw 2 (green)
    // below it; the red fillers 11 and 12 lie on a bar of their own.
    LevelDef Board(ScrewDef one, std::vector<ScrewDef> more = {}) {
        LevelDef def;
        def.slotCount = 7;
        // Each box here has two slots, so one tap on a red filler leaves the red box open, while
        // tapping both 11 and 12 fills it and closes it.
        def.boxes = {Box(RED, {0, 0}), Box(BLUE, {0, 0})};
        std::vector<ScrewDef> own{std::move(one), Sc(2, 0, -1.5f, GREEN)};
        for (auto& m : more)
            own.push_back(m);
        // The blocker's bar stands upright from (0, -1.5) to (0, 0), and the fillers' bar lies
        // flat at y = -4. They don't overlap, so the fillers can be tapped whatever blocker screw
        // 1 carries.
        def.layers.push_back(
            {0,
             1,
             {Rect({0, -1.5f}, {0, 0}, own), Rect({-3, -4}, {3, -4}, {Sc(11, -3, -4, RED), Sc(12, 3, -4, RED)})}});
        return def;
    }
    // Seconds since the tap at which each clip started, in order.
    std::vector<std::pair<std::string, double>> Heard(double since) const {
        std::vector<std::pair<std::string, double>> out;
        // The journal holds more than starts, so other kinds of entry are skipped. With since = 0
        // the times are plain wall times, which will do when just the order matters.
        for (const auto& e : backend->journal)
            if (e.kind == RecordingAudioBackend::Entry::Kind::Play) out.emplace_back(e.clip, e.wallTime - since);
        return out;
    }
    std::shared_ptr<RecordingAudioBackend> backend;
};

ScrewDef Blue() {
    return Sc(1, 0, 0, BLUE);
}

// Compares the whole list of clips for each case, so a missing sound, an extra one or a wrong
// order fails. The order is part of the rule: ice cracks before the unscrew is heard, but a lock
// opens after it.
TEST_F(BoardFx, EachMoveBoosterAndBlockerSoundsInOrder) {
    struct Case {
        const char* what;
        std::function<LevelDef()> level;
        std::function<void()> act;
        std::vector<std::string> sounds;
    };
    // Makes a level builder for a board whose screw 1 is changed by the given edit. The edit is
    // captured by value because the returned function outlives the argument.
    auto with = [this](std::function<void(ScrewDef&)> edit) {
        return [this, edit] {
            ScrewDef s = Blue();
            edit(s);
            return Board(s);
        };
    };
    auto plain = [this] { return Board(Blue()); };
    // Blockers react to a move made elsewhere, so most blocker cases tap the red filler 11 and
    // leave screw 1 alone. The lock and chain cases name 11 as the screw they wait for.
    auto filler = [this] { Tap(11); };
    const Case cases[] = {
        {"an unscrew into a box", plain, filler, {"soundScrew"}},
        {"a box filling up",
         plain,
         [this] { Tap(11), Tap(12); },
         {"soundScrew", "soundScrew", "audioCloseBox", "boxComplete"}},
        {"the hammer", plain, [this] { Hud()->UseHammer(), TapAt(0, -4); }, {"audioHammer"}},
        {"the drill", plain, [this] { Hud()->OnClickBoosterBonusHole(true); }, {"audioDrill"}},
        {"the extra box", plain, [this] { Hud()->OnClickBoosterExtraBox(true); }, {"useExtraBox"}},
        {"the magnet's pull", plain, [this] { Hud()->OnClickBoosterMagnet(true); }, {"soundScrew"}},
        {"ice cracking", with([](ScrewDef& s) { s.isIce = true; }), filler, {"soundIceBreak", "soundScrew"}},
        {"a shutter turning", with([](ScrewDef& s) { s.isShutter = true; }), filler, {"shutterToggle", "soundScrew"}},
        {"a bomb ticking",
         with([](ScrewDef& s) { s.isBomb = true, s.bombCounter = 3; }),
         filler,
         {"bombTick", "soundScrew"}},
        {"a bomb going off",
         with([](ScrewDef& s) { s.isBomb = true, s.bombCounter = 1; }),
         filler,
         {"soundScrew", "audioExplode"}},
        {"a lock opening", with([](ScrewDef& s) { s.keyScrew = 11; }), filler, {"soundScrew", "lockOpen"}},
        {"a chain snapping", with([](ScrewDef& s) { s.chainScrews = {11}; }), filler, {"chainSnap", "soundScrew"}},
        {"a rope coming loose",
         [this] {
             // Screw 3 sits between screws 1 and 2 on the same bar and is tied to screw 1. One tap
             // on 1 therefore gives two unscrew sounds before the rope breaks.
             ScrewDef a = Blue();
             a.linkScrew = 3;
             return Board(a, {Sc(3, 0, -0.75f, BLUE)});
         },
         [this] { Tap(1); },
         {"soundScrew", "soundScrew", "ropeBreak"}},
        {"a swap wire trading",
         [this] {
             // The wire joins the blue screw 1 to the green screw 2 on its own bar. Tapping the
             // filler makes them trade, and that is heard before the filler's unscrew.
             ScrewDef a = Blue();
             a.swapScrew = 2;
             return Board(a);
         },
         filler,
         {"swapWire", "soundScrew"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.level());
        // Drops whatever placing the board may have logged, so the list starts with the action.
        backend->Clear();
        c.act();
        Seconds(2.5);
        std::vector<std::string> heard;
        for (auto& [clip, t] : Heard(0))
            heard.push_back(clip);
        EXPECT_EQ(heard, c.sounds);
        // Without a fresh runtime, effects and animations still running from this case could sound
        // in the next one.
        Restart();
    }
}

TEST_F(BoardFx, AnimationEventsComeAtTheirGameTimes) {
    const double frame = 1.0 / 60.0;
    // A tapped screw unscrews from 0.05 s to the end of its out clip, then lands 0.2 s later.
    Place(Board(Blue()));
    // The flags of this screw are polled after each frame, so a change is noticed on the first
    // step that shows it.
    Screw* s = S(11);
    const double tap = engine::Time::ScaledTime();
    Tap(11);
    // -1 means not seen yet. The loop ends once the screw is in, or after 60 frames if it never
    // lands, and then the checks below fail on the -1.
    double outAt = -1, inAt = -1;
    for (int i = 0; i < 60 && inAt < 0; ++i) {
        Step();
        double t = engine::Time::ScaledTime() - tap;
        if (s->_isOut && outAt < 0) outAt = t;
        if (s->_isIn && inAt < 0) inAt = t;
    }
    // A flag is seen at the end of a step, up to a frame after its event. The tolerance of one and
    // a half frames, 0.025 s, allows for that and for rounding.
    EXPECT_NEAR(outAt, 0.05 + Screw::OUT_CLIP_SECONDS, 1.5 * frame);
    // The landing is held to a plain 0.35 s and not to OUT_CLIP_SECONDS, so a change to the
    // unscrew's timing may need a new number here.
    EXPECT_NEAR(inAt, 0.35, 1.5 * frame);

    struct Case {
        const char* what;
        ScrewDef one;
        std::function<void()> act;
        const char* clip;
        double at;
    };
    ScrewDef bomb = Blue();
    bomb.isBomb = true, bomb.bombCounter = 1;
    // Each time counts from the action to the start of the clip. The lid is expected at 0.65 s:
    // 0.5 s and then another 0.15 s.
    const Case cases[] = {
        {"the lid lands", Blue(), [this] { Tap(11), Tap(12); }, "audioCloseBox", 0.5 + 0.15},
        {"the hammer strikes", Blue(), [this] { Hud()->UseHammer(), TapAt(0, -4); }, "audioHammer",
         nGame::nController::GameLogic::HAMMER_STRIKE_SECONDS},
        {"the drill starts", Blue(), [this] { Hud()->OnClickBoosterBonusHole(true); }, "audioDrill", 0},
        {"the bomb blasts", bomb, [this] { Tap(11); }, "audioExplode",
         nGame::nGameComponent::BombController::EXPLODE_EVENT_SECONDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts before the case, not after it, because the part above has already left a played
        // board behind.
        Restart();
        Place(Board(c.one));
        backend->Clear();
        // The journal stamps its entries with wall time, so the starting point must come from the
        // same clock and not from the scaled time used above.
        const double since = engine::Clock::WallNow();
        c.act();
        Seconds(2);
        // The time check runs just for matching clips, so without this flag a clip that was not
        // played at all would pass.
        bool found = false;
        for (auto& [clip, t] : Heard(since))
            if (clip == c.clip) {
                found = true;
                EXPECT_NEAR(t, c.at, 1.5 * frame);
            }
        EXPECT_TRUE(found);
    }
}

TEST_F(BoardFx, TwoTapsInOneFramePlayTwoUnscrewsAndSoundOffPlaysNone) {
    Place(Board(Blue()));
    Tap(11);
    Tap(12);
    Seconds(0.5);
    // Half a second ends before the lid lands at 0.65 s, so the two unscrews stand alone although
    // the box is already full.
    EXPECT_EQ(backend->Played(), (std::vector<std::string>{"soundScrew", "soundScrew"}));

    // With the switch off the unscrew and the ice check it themselves; the rest go to the muted mixer.
    Restart();
    PersistentData::Sound().SetValue(false);
    ScrewDef iced = Blue();
    // Tapping 11 would crack this ice with a sound, so the board gives both self-checking clips a
    // chance to break the rule.
    iced.isIce = true;
    Place(Board(iced));
    backend->Clear();
    Tap(11);
    Tap(12);
    Seconds(2);
    // Makes sure that the loop below has something to check; an empty journal would let it pass
    // without testing the mixer.
    EXPECT_FALSE(backend->Played().empty()) << "the box still closes";
    for (const auto& e : backend->journal)
        if (e.kind == RecordingAudioBackend::Entry::Kind::Play) {
            EXPECT_NE(e.clip, "soundScrew");
            EXPECT_NE(e.clip, "soundIceBreak");
            // The clip did start, so silence is proved by the gain of its own voice.
            EXPECT_EQ(backend->GainOf(e.voice), 0.0f) << e.clip << " is heard";
        }
}

TEST_F(BoardFx, EffectsShowAndGoWithoutTouchingPlay) {
    Place(Board(Blue()));
    auto* logic = Logic();
    ASSERT_EQ(logic->screwOutVfx.size(), static_cast<size_t>(nGame::nController::GameLogic::VFX_POOL_SIZE));
    Tap(11);
    // The pool's entry plays at the screw, tinted with its colour.
    auto* fx = logic->screwOutVfx[0].Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->GetGameObject()->ActiveSelf());
    Step();
    EXPECT_GT(fx->thisParticle->ParticleCount(), 0);
    EXPECT_EQ(fx->thisParticle->startColor.r, S(11)->colorScrew.r);
    // Its out clip plays once it starts to unscrew.
    Seconds(0.1);
    ASSERT_NE(S(11)->_animator.Get(), nullptr);
    // One frame and 0.1 s after the tap make about 0.117 s, which is past the start of the unscrew
    // at 0.05 s and before the end of its clip.
    EXPECT_TRUE(S(11)->_animator->IsPlaying("Out"));

    // The full box drops its lid and bursts.
    Tap(12);
    // Taken straight after the tap that fills it, so the checks stay with this box even if
    // _currentBox moves on during the wait.
    auto* box = Boxes()->_currentBox.Get();
    Seconds(0.7);
    ASSERT_NE(box->renderLid.Get(), nullptr);
    EXPECT_TRUE(box->renderLid->GetGameObject()->ActiveSelf());
    EXPECT_GT(box->fx_complete_box->ParticleCount(), 0);

    // The hammer shows at the tap while it swings, the drill right of the row's last slot.
    Hud()->UseHammer();
    // The point lies halfway between screws 1 and 2, on the upright bar and on neither screw's
    // centre.
    TapAt(0, -0.75f);
    Seconds(0.1);
    ASSERT_NE(logic->goHammer.Get(), nullptr);
    EXPECT_TRUE(logic->goHammer->ActiveSelf());
    EXPECT_NEAR(logic->goHammer->GetTransform()->Position().y, -0.75f, 1e-4);
    Seconds(2.5);
    EXPECT_FALSE(logic->goHammer->ActiveSelf());
    Hud()->OnClickBoosterBonusHole(true);
    Seconds(0.1);
    // Read after the booster has run, so that a slot added by it would count as the last one.
    const float lastSlotX = Row()->slots.back()->GetTransform()->Position().x;
    EXPECT_TRUE(logic->goDrill->ActiveSelf());
    EXPECT_NEAR(logic->goDrill->GetTransform()->Position().x, lastSlotX + 1.5f, 1e-4);
    Seconds(1.6);
    EXPECT_FALSE(logic->goDrill->ActiveSelf());

    // A bar that falls off breaks where the rule says, and its effect removes itself.
    ASSERT_TRUE(engine::Templates::Has(nGame::nGameComponent::BoardFx::BAR_EXPLODE_TEMPLATE));
    // Calls the effect directly, so the test needs no bar to fall all the way down first.
    logic->SpawnBarExplodeFx(1, nGame::nLevel::Level::FALL_FX_Y);
    engine::GameObject* burst = engine::GameObject::Find("BarExplodeFx");
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->GetTransform()->Position().y, nGame::nLevel::Level::FALL_FX_Y);
    Seconds(2);
    EXPECT_EQ(engine::GameObject::Find("BarExplodeFx"), nullptr);
}

TEST_F(BoardFx, AnAnchorSitsAtTheRightEdgeOfItsSprite) {
    engine::GameObject* bar = engine::GameObject::Create("Strip");
    auto* sprite = bar->AddComponent<engine::SpriteRenderer>();
    // The sprite is 3 wide, so its right edge lies 1.5 from its centre. The anchor adds its own x
    // of 0.25, which makes 1.75, and its y of 0.1 is taken as it is.
    sprite->size = {3, 0.5f};
    engine::GameObject* end = engine::GameObject::Create("End", bar);
    auto* anchor = end->AddComponent<nGame::nGameComponent::AnchorToPosition>();
    anchor->spriteRenderer = sprite;
    anchor->anchorPosition = {0.25f, 0.1f, 0};
    Step();
    EXPECT_FLOAT_EQ(end->GetTransform()->LocalPosition().x, 1.75f);
    EXPECT_FLOAT_EQ(end->GetTransform()->LocalPosition().y, 0.1f);
    EXPECT_FLOAT_EQ(anchor->previousSize.x, 3);
}

TEST_F(BoardFx, ABarSwitchedOffWhileHeldIsNamedAndAHammeredOneIsNot) {
    LevelDef def;
    // Three slots, so the single red screw tapped below doesn't fill the box and close it.
    def.boxes = {Box(RED, {0, 0, 0})};
    def.layers.push_back({0, 1, {Rect({-2, 0}, {2, 0}, {Sc(1, -2, 0, RED), Sc(2, 2, 0, RED)})}});
    def.layers.push_back({1, 1, {Rect({-2, -3}, {2, -3}, {Sc(3, 0, -3, RED)})}});
    Place(def);
    EXPECT_EQ(Lvl()->HeldBarOffBoard(), "");
    Lvl()->bars[1]->GetGameObject()->SetActive(false);
    // The name gives the place in the level's data, not in the flat list: the second bar of the
    // board is the first bar of layer 1.
    EXPECT_EQ(Lvl()->HeldBarOffBoard(), "layers[1].bars[0]");
    // Once its last screw has left, a bar may go.
    Tap(3);
    Step();
    EXPECT_EQ(Lvl()->HeldBarOffBoard(), "");
    Hud()->UseHammer();
    TapAt(0, 0);
    Seconds(1);
    EXPECT_EQ(Lvl()->HeldBarOffBoard(), "") << "the hammer's bar is gone, not switched off";
}

}  // namespace
