/*
 * Lays the ad banner strip, the end-of-level banner, the test store's sheet and the full-screen ad
 * over the game's frame, and takes presses on them before the game does. Handle turns window
 * events into presses in drawable pixels, and both Press and Draw ask Arrange for the same
 * rectangles, so what is seen is what is hit. A level's end stores an outcome and pauses the game
 * logic; a press on retry only raises a flag, which the frame loop collects with TakeRetry before
 * ClearOutcome lifts the pause.
 */
#include "app/WindowOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine_sdl/Drawer.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/UIIngame.h"
#include "platform/AdNetworkBase.h"
#include "platform/LocalStore.h"

namespace app {

namespace {

constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color INK{60, 44, 30, 255};

// Left and top edges count as inside, right and bottom don't: x 10 with width 20 takes 10 up to
// just under 30.
bool Inside(const SDL_FRect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

WindowOverlay::~WindowOverlay() {
    // The dispatcher was given this object as listener, so it must be removed before the object
    // goes; without Watch there is nothing to remove.
    if (watching) nGame::nGameEvent::EventDispatcher::RemoveListener(this, &WindowOverlay::OnLevelEnded);
}

void WindowOverlay::Watch() {
    // A second call must not register the listener twice.
    if (watching) return;
    watching = true;
    nGame::nGameEvent::EventDispatcher::AddListener(this, &WindowOverlay::OnLevelEnded);
}

void WindowOverlay::OnLevelEnded(const nGame::nGameEvent::EventLevelEnded& e) {
    // The first result stands until ClearOutcome. A second event would also raise the popup count
    // again, while ClearOutcome lowers it only once.
    if (!outcome.empty()) return;
    outcome = e.won ? "won" : "lost";
    loseReason = e.loseReason;
    using nGame::nController::GameLogic;
    // The banner counts as one open popup. With no logic instance it still shows, but `paused`
    // stays unset and ClearOutcome then leaves the count alone.
    if (auto* logic = GameLogic::gInstance()) {
        ++logic->countPopupShow;
        logic->isPause = true;
        if (!e.won) logic->isLoseShow = true;
        paused = true;
    }
}

void WindowOverlay::ClearOutcome() {
    using nGame::nController::GameLogic;
    auto* logic = GameLogic::gInstance();
    // Gives back only what OnLevelEnded took, and never lowers the count below zero.
    if (paused && logic && logic->countPopupShow > 0) {
        // As a popup's hide does: resume at zero and continue a started level's countdown.
        logic->countPopupShow -= 1;
        // With another popup still open the count goes from 2 to 1 and the pause holds; from 1 to
        // 0 play resumes.
        logic->isPause = logic->countPopupShow > 0;
        if (logic->isStart && logic->countPopupShow == 0)
            if (auto* hud = nUI::UIIngame::Instance()) hud->ContinueTimeCounter();
    }
    // Reset even when the logic is gone, or OnLevelEnded would ignore the next level's end.
    paused = false;
    outcome.clear();
    loseReason = 0;
}

// Reading clears the flag, so one press gives one restart.
bool WindowOverlay::TakeRetry() {
    bool r = retry;
    retry = false;
    return r;
}

// Worked out afresh on each call from the current size and state, so a resize or a closed ad
// leaves no stale rectangle behind.
WindowOverlay::Layout WindowOverlay::Arrange() {
    Layout l;
    const SDL_Point size = drawer.OverlaySize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y), s = drawer.OverlayScale();
    if (const auto* banner = Ads::AdsSetup::ShownBanner(); banner && banner->Visible()) {
        // A banner without a height counts as 150 units, and the strip never exceeds a quarter of
        // the screen: 150 at scale 0.5 is 75 pixels.
        float stripH = std::min(h * 0.25f, static_cast<float>(banner->height > 0 ? banner->height : 150.0) * s);
        l.strip = SDL_FRect{0, h - stripH, w, stripH};
        l.hasStrip = true;
    }
    if (!outcome.empty()) {
        float bw = std::min(w * 0.9f, 860 * s), bh = 460 * s;
        l.banner = SDL_FRect{(w - bw) / 2, h * 0.42f - bh / 2, bw, bh};
        float rw = 360 * s, rh = 130 * s;
        // Sits 50 units above the banner's bottom edge. At scale 1 and height 2000 the banner
        // spans 610 to 1070 and the button 890 to 1020.
        l.retry = SDL_FRect{(w - rw) / 2, l.banner.y + bh - rh - 50 * s, rw, rh};
        l.hasBanner = true;
    }
    if (platform::StoreSetup::Shown()) {
        l.store = SDL_FRect{0, 0, w, h};
        float bw = std::min(w * 0.4f, 320 * s), bh = 130 * s, y = h * 0.64f;
        // The buttons lie 20 units either side of the middle: at width 1000 and scale 1, Cancel
        // spans 160 to 480 and Buy 520 to 840.
        l.storeCancel = SDL_FRect{w / 2 - bw - 20 * s, y, bw, bh};
        l.storeBuy = SDL_FRect{w / 2 + 20 * s, y, bw, bh};
        l.hasStore = true;
    }
    if (Ads::AdsSetup::ShownAd()) {
        l.ad = SDL_FRect{0, 0, w, h};
        float c = 120 * s;
        l.adClose = SDL_FRect{w - c - 40 * s, 40 * s, c, c};
        l.hasAd = true;
    }
    return l;
}

// Tests the layers from the top down, the reverse of Draw's order, and returns whether the press
// was taken. A covering layer takes every press, even one that hits no button.
bool WindowOverlay::Press(float x, float y) {
    Layout l = Arrange();
    if (l.hasAd) {
        // The ad covers everything: its close button once closing is allowed, a click elsewhere.
        const platform::AdShowing* ad = Ads::AdsSetup::ShownAd();
        if (Inside(l.adClose, x, y)) {
            // A press on the button before closing is allowed does nothing, and doesn't count as a
            // click on the ad either.
            if (ad->CanClose()) Ads::AdsSetup::CloseShownAd();
        } else {
            Ads::AdsSetup::ClickShownAd();
        }
        return true;
    }
    if (l.hasStore) {
        // The store's sheet covers the game until the player answers it.
        if (Inside(l.storeBuy, x, y))
            platform::StoreSetup::Confirm();
        else if (Inside(l.storeCancel, x, y))
            platform::StoreSetup::Cancel();
        return true;
    }
    if (l.hasBanner) {
        if (Inside(l.retry, x, y)) retry = true;
        return true;  // play is over: the board below takes no taps
    }
    // Unlike the layers above, the strip takes only presses on itself; the rest go on to the game.
    if (l.hasStrip && Inside(l.strip, x, y)) {
        Ads::AdsSetup::ClickBanner();
        return true;
    }
    return false;
}

bool WindowOverlay::Handle(const SDL_Event& e, SDL_Window* window) {
    // Window points to drawable pixels (they differ on high-DPI screens).
    auto toPixels = [&](float px, float py, float& x, float& y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const SDL_Point size = drawer.OverlaySize();
        // A window 540 points wide with 1080 pixels turns x 100 into 200. The lower bound of 1
        // avoids dividing by zero.
        x = px * size.x / std::max(1, ww);
        y = py * size.y / std::max(1, wh);
    };
    float x = 0, y = 0;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can repeat a touch as a mouse event with this id. Only the finger event makes
            // the press, so one tap isn't pressed twice; the copy just follows the current state.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return swallowUp;
            toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            swallowUp = Press(x, y);
            return swallowUp;
        case SDL_FINGERDOWN: {
            const SDL_Point size = drawer.OverlaySize();
            // Finger positions run from 0 to 1 across the window, so they scale straight to
            // pixels.
            swallowUp = Press(e.tfinger.x * size.x, e.tfinger.y * size.y);
            return swallowUp;
        }
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP: {
            bool taken = swallowUp;
            // The mouse copy of a touch leaves the flag set, so that the finger's own release is
            // swallowed too.
            if (e.type == SDL_FINGERUP || e.button.which != SDL_TOUCH_MOUSEID) swallowUp = false;
            return taken;
        }
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            // While a taken press is held, its movement is kept from the game, which never saw it
            // begin.
            return swallowUp;
        default:
            return false;
    }
}

// Paints from the bottom layer up, so the ad ends on top. The pointers fetched again below need no
// null check, since Arrange set each flag only after finding the same object.
void WindowOverlay::Draw() {
    Layout l = Arrange();
    const float s = drawer.OverlayScale();
    const SDL_Point size = drawer.OverlaySize();
    if (l.hasStrip) {
        const platform::AdBannerState* banner = Ads::AdsSetup::ShownBanner();
        drawer.DrawOverlayRect(l.strip, SDL_Color{32, 36, 44, 240});
        drawer.DrawOverlayRect(SDL_FRect{l.strip.x, l.strip.y, l.strip.w, 3 * s}, SDL_Color{255, 210, 64, 255});
        std::string text = "Test banner";
        if (!banner->info.networkName.empty()) text += " - " + banner->info.networkName;
        drawer.DrawOverlayText(text, l.strip.x + l.strip.w / 2, l.strip.y + l.strip.h / 2,
                               static_cast<int>(std::lround(std::min(40 * s, l.strip.h * 0.4f))), WHITE,
                               l.strip.w * 0.9f);
    }
    if (l.hasBanner) {
        // The dimming also covers the ad strip, which takes no presses while this banner is up.
        drawer.DrawOverlayRect(SDL_FRect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)},
                               SDL_Color{0, 0, 0, 110});
        drawer.DrawOverlaySprite("ui/popup_frame", l.banner);
        const bool won = outcome == "won";
        const std::string title =
            nLocalization::LocalizationController::GetText(won ? "LEVEL_COMPLETE" : "LEVEL_FAILED");
        drawer.DrawOverlayText(title, l.banner.x + l.banner.w / 2, l.banner.y + 165 * s,
                               static_cast<int>(std::lround(72 * s)),
                               won ? SDL_Color{40, 150, 60, 255} : SDL_Color{200, 50, 40, 255}, l.banner.w * 0.9f);
        drawer.DrawOverlaySprite(won ? "ui/button_green" : "ui/button_orange", l.retry);
        drawer.DrawOverlayText(nLocalization::LocalizationController::GetText("RETRY"), l.retry.x + l.retry.w / 2,
                               l.retry.y + l.retry.h / 2 - 4 * s, static_cast<int>(std::lround(52 * s)), WHITE,
                               l.retry.w * 0.9f);
    }
    if (l.hasStore) {
        const platform::LocalStore::Dialog* dialog = platform::StoreSetup::Shown();
        const float w = l.store.w, h = l.store.h;
        drawer.DrawOverlayRect(l.store, SDL_Color{24, 28, 38, 235});
        drawer.DrawOverlayRect(SDL_FRect{w * 0.08f, h * 0.3f, w * 0.84f, h * 0.48f}, SDL_Color{52, 60, 80, 255});
        const int big = static_cast<int>(std::lround(64 * s)), small = static_cast<int>(std::lround(40 * s));
        drawer.DrawOverlayText("Test store: confirm purchase", w / 2, h * 0.36f, small, SDL_Color{200, 210, 230, 255},
                               w * 0.8f);
        drawer.DrawOverlayText(dialog->title, w / 2, h * 0.44f, big, WHITE, w * 0.8f);
        drawer.DrawOverlayText(dialog->price, w / 2, h * 0.53f, big, SDL_Color{255, 210, 64, 255}, w * 0.8f);
        drawer.DrawOverlayText("no money is charged", w / 2, h * 0.59f, small, SDL_Color{200, 210, 230, 255}, w * 0.8f);
        drawer.DrawOverlaySprite("ui/button_grey", l.storeCancel);
        drawer.DrawOverlayText("Cancel", l.storeCancel.x + l.storeCancel.w / 2, l.storeCancel.y + l.storeCancel.h / 2,
                               small, WHITE, l.storeCancel.w * 0.9f);
        drawer.DrawOverlaySprite("ui/button_green", l.storeBuy);
        drawer.DrawOverlayText("Buy", l.storeBuy.x + l.storeBuy.w / 2, l.storeBuy.y + l.storeBuy.h / 2, small, WHITE,
                               l.storeBuy.w * 0.9f);
    }
    if (l.hasAd) {
        const platform::AdShowing* ad = Ads::AdsSetup::ShownAd();
        const float w = l.ad.w, h = l.ad.h;
        drawer.DrawOverlayRect(l.ad, SDL_Color{24, 28, 38, 255});
        drawer.DrawOverlayRect(SDL_FRect{w * 0.08f, h * 0.3f, w * 0.84f, h * 0.36f}, SDL_Color{52, 60, 80, 255});
        const int big = static_cast<int>(std::lround(72 * s)), small = static_cast<int>(std::lround(40 * s));
        const bool rewarded = ad->format == platform::AdFormat::Rewarded;
        drawer.DrawOverlayText(rewarded ? "Test ad: rewarded" : "Test ad: interstitial", w / 2, h * 0.36f, big, WHITE,
                               w * 0.8f);
        // Each line has a fixed place, so an empty placement leaves a gap and doesn't shift the
        // network name.
        if (!ad->placement.empty())
            drawer.DrawOverlayText("placement " + ad->placement, w / 2, h * 0.44f, small, SDL_Color{200, 210, 230, 255},
                                   w * 0.8f);
        if (!ad->info.networkName.empty())
            drawer.DrawOverlayText("from " + ad->info.networkName, w / 2, h * 0.49f, small,
                                   SDL_Color{200, 210, 230, 255}, w * 0.8f);
        drawer.DrawOverlayText("tap here to open the advertiser", w / 2, h * 0.59f, small, SDL_Color{255, 210, 64, 255},
                               w * 0.8f);
        const double left = ad->SecondsLeft();
        if (left > 0) {
            // Rounded up, so 4.2 seconds left reads "5 s" and the count never shows 0 while time
            // remains.
            std::string line =
                (rewarded ? "reward in " : "close in ") + std::to_string(static_cast<int>(std::ceil(left))) + " s";
            drawer.DrawOverlayText(line, w / 2, h * 0.74f, big, WHITE, w * 0.8f);
        } else if (rewarded) {
            drawer.DrawOverlayText("reward earned", w / 2, h * 0.74f, big, SDL_Color{120, 230, 120, 255}, w * 0.8f);
        }
        const Uint8 a = ad->CanClose() ? 255 : 90;  // greyed while closing is not allowed yet
        drawer.DrawOverlaySprite("ui/icon_close", l.adClose, SDL_Color{255, 255, 255, a});
    }
}

}  // namespace app
