/*
 * Hooks handlers to the ad callbacks under the any-id key. One class keeps a showing flag and
 * mirrors it into AdStatic; the other turns loaded, displayed, revenue and click callbacks into
 * event bus events.
 */
#include "vexa/advertisement/max/AdListeners.h"

#include "vexa/advertisement/max/AdCallback.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/core/EventBus.h"
#include "vexa/core/Events.h"

namespace Vexa::Advertisement::Max {

// Lives for the run with its provider; the registry hands it out by pointer.
AdFullscreenShowingState::AdFullscreenShowingState() {
    // The handlers are not removed when this object goes, so each tests this token before it
    // touches a member through the captured pointer.
    std::weak_ptr<int> weak = alive;
    AdCallback::RegisterOnAdDisplayedEvent(AdCallback::ANY_ID, [this, weak](EAdFormat, const platform::AdInfo&) {
        if (weak.expired()) return;
        showing = true;
        AdStatic::SetFullscreenAdsShowing(true);
    });
    AdCallback::RegisterOnAdHiddenEvent(AdCallback::ANY_ID, [this, weak](EAdFormat, const platform::AdInfo&) {
        if (weak.expired()) return;
        showing = false;
        AdStatic::SetFullscreenAdsShowing(false);
    });
}

// These handlers capture nothing and so do not depend on this object staying alive.
AdEventBusRaiser::AdEventBusRaiser() {
    AdCallback::RegisterOnAdLoadedEvent(AdCallback::ANY_ID, [](EAdFormat f, const platform::AdInfo& i) {
        EventBus<AdLoadedEvent>::Raise(AdLoadedEvent(i.adUnitId, f));
    });
    AdCallback::RegisterOnAdDisplayedEvent(AdCallback::ANY_ID, [](EAdFormat f, const platform::AdInfo& i) {
        // The position is read from AdStatic at the moment of display, not when the ad was loaded.
        EventBus<AdImpressionEvent>::Raise(AdImpressionEvent(i.adUnitId, f, AdStatic::GetAdsPosition()));
    });
    AdCallback::RegisterOnAdRevenuePaidEvent(AdCallback::ANY_ID, [](EAdFormat f, const platform::AdInfo& i) {
        EventBus<AdPaidEvent>::Raise(AdPaidEvent(f, i.revenue));
    });
    AdCallback::RegisterOnAdClickedEvent(AdCallback::ANY_ID, [](EAdFormat f, const platform::AdInfo&) {
        EventBus<AdClickEvent>::Raise(AdClickEvent(f));
    });
}

}  // namespace Vexa::Advertisement::Max
