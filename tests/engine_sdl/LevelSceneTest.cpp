// A level drawn as the window draws it, on the offscreen software renderer:
// its pieces stand where the game holds them, in their colours, and a tap
// moves a screw into its box. And what the window lays over the level: the
// outcome banner with its Retry, the test ad and the ad banner strip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "app/LevelScene.h"
#include "app/WindowOverlay.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/HoleSlotBox.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nUI/PopupManager.h"
#include "platform/LocalStore.h"
#include "platform/MainThread.h"
#include "platform/ScriptedAdNetwork.h"
#include "support/EngineFixture.h"

using namespace engine;
using nGame::nGameComponent::Screw;

namespace {

// One size for the window, the engine's Screen and the read-back surface, so a camera screen point
// is also a pixel position in the shot once its y is flipped.
constexpr int W = 360, H = 640;

struct Rgb {
    int r, g, b;
};

// Each test gets its own offscreen window, fonts and drawer. Open builds a level, Step moves it
// on, Draw leaves the frame in `shot`, and At and ShareAt read that picture. They read the last
// Draw and not the live scene, so Draw has to come first and again after whatever should show.
class LevelSceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
        sdl::WindowOptions o;
        o.offscreen = true;
        o.width = W;
        o.height = H;
        ASSERT_TRUE(window.Open(o)) << window.Error();
        // ShareAt and HeadRadius take the camera's screen points as pixels of the window, so
        // Screen must have the window's size.
        Screen::SetResolution(W, H);
        fonts = std::make_unique<sdl::Fonts>();
        drawer = std::make_unique<sdl::Drawer>(window.Renderer(), *fonts);
        drawer->SetShapeSource(app::BarShapeOutline);
    }
    // The drawer was built from the window's renderer and the fonts, so it goes first, then the
    // fonts, and the window only after both.
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
        nUI::PopupManager::SetObserver(nullptr);
        drawer.reset();
        fonts.reset();
        window.Close();
        EngineFixture::TearDown();
    }

    // The data folder comes from SCREW_TEST_DATA, or is tests/data under the working directory. A
    // failed ASSERT here leaves only this function: the test is marked failed but its next line
    // still runs.
    void Open(const std::string& file) {
        const std::string data = std::getenv("SCREW_TEST_DATA") ? std::getenv("SCREW_TEST_DATA") : "tests/data";
        auto level = app::ReadLevelFile(data + "/levels/" + file, "test");
        ASSERT_TRUE(level);
        app::BuildLevelScene(*level, "level test");
        Step(2);
    }
    // The overlay is drawn after the frame, so it lies on top as in the window. The last shot is
    // freed before a new one is made, so a test may draw as often as it likes. Pixels are read
    // straight from the renderer.
    void Draw(app::WindowOverlay* overlay = nullptr) {
        drawer->DrawFrame();
        if (overlay) overlay->Draw();
        if (shot) SDL_FreeSurface(shot);
        shot = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ABGR8888);
        // When LEVEL_TEST_SHOT names a file, each Draw saves its frame there for a look by eye; a
        // test that draws twice uses the same path both times.
        if (getenv("LEVEL_TEST_SHOT")) window.SaveScreenshot(getenv("LEVEL_TEST_SHOT"));
        ASSERT_EQ(SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch),
                  0);
    }
    // Screen coordinates from the top-left corner.
    Rgb At(int x, int y) const {
        // The pitch is in bytes and the index in pixels, hence the division by 4. ABGR8888 keeps
        // red in the lowest byte: 0xff332211 reads as r 17, g 34, b 51. The caller keeps x and y
        // inside the frame, as nothing is checked here.
        uint32_t v = static_cast<uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x];
        return {static_cast<int>(v & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>((v >> 16) & 0xff)};
    }
    // Share of the pixels within `radius` of where a world point lands that pass `test`.
    template <typename F>
    double ShareAt(Vector3 world, int radius, F test) const {
        Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        // The camera counts y up from the bottom and the shot counts rows down from the top: a
        // screen y of 0 is row 639, and 100.7 is row 640 - 1 - 100 = 539.
        int cx = static_cast<int>(s.x), cy = H - 1 - static_cast<int>(s.y), n = 0, hit = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (x >= 0 && y >= 0 && x < W && y < H &&
                    (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                    // Only pixels on the screen count, so a disc cut by the edge is judged by its
                    // visible part. Radius 2 holds 13 pixels, so a share above 0.8 needs 11 of
                    // them.
                    ++n;
                    hit += test(At(x, y)) ? 1 : 0;
                }
        // A disc wholly off the screen has no pixels and gives 0, not a division by zero.
        return n ? static_cast<double>(hit) / n : 0;
    }
    // Pixels of one screw head's radius, on this screen.
    int HeadRadius() const {
        // Half a world unit along x, projected at both ends; the difference is its length in
        // pixels at the camera's present zoom, rounded down.
        Vector3 a = Camera::Main()->WorldToScreenPoint({0, 0, 0}), b = Camera::Main()->WorldToScreenPoint({0.5f, 0, 0});
        return static_cast<int>(b.x - a.x);
    }

    sdl::SdlWindow window;
    std::unique_ptr<sdl::Fonts> fonts;
    std::unique_ptr<sdl::Drawer> drawer;
    SDL_Surface* shot = nullptr;
};

// Broad ranges, not exact colours, so shading and smoothed edges still pass. WOOD wants green more
// than 15 above blue, which a plain red such as (200, 60, 60) fails; DARK looks at the sum alone,
// so (70, 80, 80) passes with 230.
const auto RED = [](Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; };
const auto DARK = [](Rgb c) { return c.r + c.g + c.b < 240; };
const auto WOOD = [](Rgb c) { return c.r > 120 && c.r > c.g && c.g > c.b + 15; };

// win.json: one red box of three plain slots, five holding slots, one bar with three red screws.
TEST_F(LevelSceneTest, LevelShowsBoxSlotsAndScrewsInTheirColoursAndATapMovesAScrew) {
    Open("play/win.json");
    Draw();
    // Every fourth pixel each way gives 90 x 160 = 14400 samples. An empty or single-coloured
    // frame yields very few distinct values, far from the 50 asked for.
    std::set<uint32_t> colours;
    for (int y = 0; y < H; y += 4)
        for (int x = 0; x < W; x += 4) {
            Rgb c = At(x, y);
            colours.insert(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    EXPECT_GT(colours.size(), 50u) << "the frame is (nearly) blank";

    // Six tenths of the head keeps the disc off its rim, and at least 3 pixels keep the share
    // meaningful: a head of 12 pixels gives 72 / 10 = 7.
    const int r = std::max(3, HeadRadius() * 6 / 10);
    auto* level = nGame::nLevel::Level::gInstance();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->screws.size(), 3u);
    for (auto& s : level->screws)
        EXPECT_GT(ShareAt(s->GetTransform()->Position(), r, RED), 0.35) << "a red screw on its bar";
    Vector3 left = level->screws[0]->GetTransform()->Position(), mid = level->screws[1]->GetTransform()->Position();
    EXPECT_GT(ShareAt((left + mid) * 0.5f, 2, WOOD), 0.8) << "the bar's wood between two screws";

    auto* row = nGame::nGameComponent::HoleSlotParent::gInstance();
    ASSERT_EQ(row->slots.size(), 5u);
    for (auto& slot : row->slots)
        EXPECT_GT(ShareAt(slot->GetTransform()->Position(), r, DARK), 0.6) << "an empty holding slot";

    auto* box = nGame::nGameComponent::BoxesParent::gInstance()->_currentBox.Get();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->slots.size(), 3u);
    // Read before the tap and used again after it. One screw does not fill a box of three, so the
    // box is still in its place when the slot is looked at again.
    Vector3 firstSlot = box->slots[0]->GetTransform()->Position();
    Vector3 betweenSlots = (firstSlot + box->slots[1]->GetTransform()->Position()) * 0.5f;
    EXPECT_GT(ShareAt(betweenSlots, 2, RED), 0.8) << "the red box's body";
    EXPECT_LT(ShareAt(firstSlot, r, RED), 0.2) << "the box slot is empty";

    // A tap sends the screw flying into the box; its hole shows through the bar.
    Vector3 tapped = level->screws[0]->GetTransform()->Position();
    // The position was copied first, because the screw leaves it and the hole is looked for there.
    // The tap goes in as world coordinates, straight to the game logic and past the overlay.
    nGame::nController::GameLogic::gInstance()->TapWorld({tapped.x, tapped.y});
    Step(120);
    Draw();
    EXPECT_EQ(level->screws[0]->currentState, Screw::eScrewState::InBox);
    EXPECT_GT(ShareAt(firstSlot, r, RED), 0.35) << "the screw stands in the box slot";
    // Half the disc used for heads, to stay within the hole, which is smaller than the head that
    // covered it.
    EXPECT_GT(ShareAt(tapped, r / 2, DARK), 0.6) << "the empty hole in the bar";
}

// The box waiting its turn stands half on screen at its place left of the current one: it is not drawn
// there, and shows as it slides in. new-box-empty.json: three one-slot boxes, red, blue, green.
TEST_F(LevelSceneTest, TheWaitingBoxIsNotDrawnUntilItMovesIn) {
    Open("play/new-box-empty.json");
    auto* boxes = nGame::nGameComponent::BoxesParent::gInstance();
    ASSERT_TRUE(boxes);
    // Counts enabled sprite renderers under the box instead of pixels, so this test needs no Draw.
    auto drawnParts = [](nGame::nGameComponent::BoxScrew* box) {
        int n = 0;
        for (SpriteRenderer* sr : box->GetGameObject()->GetComponentsInChildren<SpriteRenderer>())
            n += sr->IsActiveAndEnabled() ? 1 : 0;
        return n;
    };
    auto* current = boxes->_currentBox.Get();
    // The waiting box is remembered on its own, since _nextBox names another box once the row
    // moves up, and the test must follow this one.
    Ref<nGame::nGameComponent::BoxScrew> waiting = boxes->_nextBox;
    ASSERT_TRUE(current && waiting);
    EXPECT_GT(drawnParts(current), 0);
    EXPECT_EQ(drawnParts(waiting.Get()), 0) << "the waiting box is hidden at its place";

    // The red screw fills the current box; the waiting one takes its place and is drawn again.
    auto* level = nGame::nLevel::Level::gInstance();
    Vector3 red = level->screws[0]->GetTransform()->Position();
    nGame::nController::GameLogic::gInstance()->TapWorld({red.x, red.y});
    // Stops at the step where the boxes change over, with 240 steps as the limit so that a box
    // that never comes fails the check below instead of hanging the test.
    for (int f = 0; f < 240 && boxes->_currentBox.Get() != waiting.Get(); ++f)
        Step();
    ASSERT_EQ(boxes->_currentBox.Get(), waiting.Get());
    Step(60);
    EXPECT_GT(drawnParts(waiting.Get()), 0) << "the box that moved in shows";
    // With three boxes the blue one is now current and the green one waits, so hiding must work
    // for a box that becomes the next one during play, not just at the start.
    EXPECT_EQ(drawnParts(boxes->_nextBox.Get()), 0) << "the new waiting box is hidden";
}

// A full box drops its lid over the screws it took.
TEST_F(LevelSceneTest, AFullBoxClosesUnderItsLid) {
    Open("play/win.json");
    auto* level = nGame::nLevel::Level::gInstance();
    ASSERT_TRUE(level);
    auto* logic = nGame::nController::GameLogic::gInstance();
    auto* box = nGame::nGameComponent::BoxesParent::gInstance()->_currentBox.Get();
    Vector3 slot = box->slots[1]->GetTransform()->Position();
    // The three taps come with no step between them, so the screws fly at the same time and the
    // later step counts all start from one moment.
    for (auto& s : level->screws) {
        Vector3 p = s->GetTransform()->Position();
        logic->TapWorld({p.x, p.y});
    }
    Step(30);
    Draw();
    // A third of the head stays near its centre, where the black cross is: a head of 12 pixels
    // gives 4. The same spot is then read before and after the lid.
    const int r = std::max(3, HeadRadius() / 3);
    EXPECT_GT(ShareAt(slot, r, DARK), 0.3) << "the middle screw in its socket, its black cross showing";
    // 30 + 9 = 39 steps make 0.65 s at 60 steps a second. The first look at 30 steps must come
    // before the lid covers the slot, so a change to the lid's timing needs both counts looked at.
    Step(9);  // 0.65 s after the box filled: the lid has landed
    Draw();
    EXPECT_LT(ShareAt(slot, r, DARK), 0.1) << "the lid covers the screws";
    EXPECT_GT(ShareAt(slot, r, RED), 0.5) << "a red lid on a red box";
}

TEST_F(LevelSceneTest, OutcomeBannerTakesTheBoardsTapsAndItsRetryRestarts) {
    Open("play/win.json");
    app::WindowOverlay overlay(*drawer);
    // Called before the level ends: the overlay learns of the outcome as it happens.
    overlay.Watch();
    EXPECT_FALSE(overlay.Press(W / 2.0f, H / 2.0f)) << "taps reach the board while the level is on";

    // The outcome is declared directly, with no screws moved, so the test depends on the overlay
    // and not on how the level is won.
    nGame::nController::GameLogic::WinLevel(false);
    EXPECT_EQ(overlay.Outcome(), "won");
    auto l = overlay.Arrange();
    ASSERT_TRUE(l.hasBanner);
    Draw(&overlay);
    Rgb inside =
        At(static_cast<int>(l.banner.x + l.banner.w * 0.15f), static_cast<int>(l.banner.y + l.banner.h * 0.6f));
    EXPECT_GT(inside.r + inside.g + inside.b, 600) << "the banner's light panel";
    Rgb button = At(static_cast<int>(l.retry.x + l.retry.w * 0.2f), static_cast<int>(l.retry.y + l.retry.h / 2));
    // The margin of 40 tells the button from the light panel around it: a grey of (240, 240, 240)
    // has no green lead and fails.
    EXPECT_GT(button.g, button.r + 40) << "the green Retry button";

    // A tap outside the banner is taken too, so it cannot reach the board, but it asks for no
    // restart.
    EXPECT_TRUE(overlay.Press(5, 5)) << "the board takes no taps once play is over";
    EXPECT_FALSE(overlay.TakeRetry());
    EXPECT_TRUE(overlay.Press(l.retry.x + l.retry.w / 2, l.retry.y + l.retry.h / 2));
    // TakeRetry hands over the request and clears it in one call, so the second call finds none.
    EXPECT_TRUE(overlay.TakeRetry());
    EXPECT_FALSE(overlay.TakeRetry()) << "one restart per press";
    overlay.ClearOutcome();
    EXPECT_EQ(overlay.Outcome(), "");
    EXPECT_FALSE(overlay.Arrange().hasBanner);

    // The same overlay, not watched anew, must show a second outcome after the first was cleared.
    nGame::nController::GameLogic::LoseLevel(nGame::nController::GameLogic::LoseReason::Bomb);
    EXPECT_EQ(overlay.Outcome(), "lost");
}

TEST_F(LevelSceneTest, TestAdAndBannerStripAreDrawnAndTakeTheirTaps) {
    platform::MainThread::Install();  // the network answers through the main-thread queue, as in the window
    auto owned = std::make_unique<platform::ScriptedAdNetwork>();
    // The pointer is taken before ownership moves to AdsSetup; the test drives the network through
    // it until Uninstall at the end.
    platform::ScriptedAdNetwork* net = owned.get();
    Ads::AdsSetup::Install(std::move(owned));
    net->InitializeSdk();
    Step(2);
    // Asking for the ad does not make it ready: the scripted network waits for TriggerLoaded, so
    // the test decides when loading succeeds.
    net->LoadInterstitial("inter");
    net->TriggerLoaded(platform::AdFormat::Interstitial, "inter");
    net->SetBannerHeight(150);
    net->CreateBanner("banner", platform::AdBannerPosition::BottomCenter);
    net->ShowBanner("banner");
    Step(2);
    app::WindowOverlay overlay(*drawer);

    auto l = overlay.Arrange();
    ASSERT_TRUE(l.hasStrip) << "the shown banner";
    EXPECT_FALSE(l.hasAd);
    EXPECT_NEAR(l.strip.y + l.strip.h, H, 1);
    Draw(&overlay);
    Rgb strip = At(10, static_cast<int>(l.strip.y + l.strip.h / 2));
    EXPECT_LT(strip.r + strip.g + strip.b, 200) << "the dark banner strip";
    EXPECT_TRUE(overlay.Press(10, l.strip.y + l.strip.h / 2)) << "a tap on the strip is the banner's";
    EXPECT_FALSE(overlay.Press(10, 10));

    ASSERT_TRUE(net->IsInterstitialReady("inter"));
    net->ShowInterstitial("inter", "Win");
    Step(2);
    ASSERT_TRUE(Ads::AdsSetup::ShownAd());
    // A layout is a picture of one moment, so it is arranged again once the ad is up; the earlier
    // one has no close button to aim at.
    l = overlay.Arrange();
    ASSERT_TRUE(l.hasAd);
    Draw(&overlay);
    Rgb cover = At(W / 2, 10);
    EXPECT_LT(cover.r + cover.g + cover.b, 150) << "the ad covers the screen";
    EXPECT_TRUE(overlay.Press(l.adClose.x + l.adClose.w / 2, l.adClose.y + l.adClose.h / 2));
    // The close is answered through the main-thread queue, so a few steps pass before the ad is
    // expected to be gone.
    Step(3);
    EXPECT_EQ(Ads::AdsSetup::ShownAd(), nullptr) << "the close button closed it";
    Ads::AdsSetup::Uninstall();
}

TEST_F(LevelSceneTest, TheStoreConfirmationCoversTheGameAndItsButtonsAnswerTheStore) {
    platform::MainThread::Install();
    auto store = std::make_shared<platform::LocalStore>("");
    platform::Store::Set(store);
    store->Initialize({{"coin_pack_1", "Handful of Coins", "$1.99", "Consumable"}});
    app::WindowOverlay overlay(*drawer);
    EXPECT_FALSE(overlay.Arrange().hasStore);
    // Declared outside the loop because the callbacks hold it by reference. Cancel runs first and
    // Buy second, which fixes the order compared at the end and shows that a cancelled purchase
    // can be started again.
    std::vector<platform::PurchaseOutcome> told;
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "Buy" : "Cancel");
        store->Purchase("coin_pack_1", [&](const platform::PurchaseResult& r) { told.push_back(r.outcome); });
        auto l = overlay.Arrange();
        ASSERT_TRUE(l.hasStore);
        Draw(&overlay);
        Rgb cover = At(W / 2, 10);
        EXPECT_LT(cover.r + cover.g + cover.b, 150) << "the dialog covers the screen";
        // Returning true only means that the tap was taken; the purchase is still shown
        // afterwards.
        EXPECT_TRUE(overlay.Press(10, 10)) << "a tap beside the buttons is the dialog's and answers nothing";
        EXPECT_NE(store->Shown(), nullptr);
        const SDL_FRect& b = buy ? l.storeBuy : l.storeCancel;
        EXPECT_TRUE(overlay.Press(b.x + b.w / 2, b.y + b.h / 2));
        EXPECT_EQ(store->Shown(), nullptr);
        // Runs what is queued for the main thread, so this round's answer is in `told` before the
        // next purchase starts.
        platform::MainThread::Drain();
    }
    EXPECT_EQ(told, (std::vector<platform::PurchaseOutcome>{platform::PurchaseOutcome::Cancelled,
                                                            platform::PurchaseOutcome::Paid}));
    platform::Store::Set(nullptr);
}

}  // namespace
