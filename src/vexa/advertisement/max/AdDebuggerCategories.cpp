/*
 * Supplies the debugger with two ad categories: one reports and drives the current ad service, the
 * other opens the debug panels. Field values are read when Fields is called, whereas button
 * actions look up their target when pressed. Both therefore cope with a service or network that
 * comes and goes.
 */
#include "vexa/advertisement/max/AdDebuggerCategories.h"

#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/advertisement/max/PanelAdMaxDebugger.h"

namespace Vexa {

// The caller owns the categories; the service category comes first.
std::vector<std::unique_ptr<IDebuggerCategory>> CreateAllDebuggerCategories() {
    std::vector<std::unique_ptr<IDebuggerCategory>> out;
    out.push_back(std::make_unique<Advertisement::Max::AdServiceDebugger>());
    out.push_back(std::make_unique<Advertisement::Max::AdMaxDebugger>());
    return out;
}

}  // namespace Vexa

namespace Vexa::Advertisement::Max {

namespace {
const char* Bool(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// Global is asked only after Exist has confirmed a service, and the callers below treat null as
// "no service".
IAdService* AdServiceDebugger::AdService() {
    if (!IAdService::Exist()) return nullptr;
    return IAdService::Global();
}

// The values are a snapshot, so the list has to be fetched again to show a change.
std::vector<DebuggerField> AdServiceDebugger::Fields() {
    IAdService* s = AdService();
    if (!s) return {DebuggerField("AdService", "Not Exist")};
    return {DebuggerField("Is Interstitial Ready", Bool(s->IsInterstitialReady())),
            DebuggerField("Is Rewarded Video Ready", Bool(s->IsRewardedVideoReady())),
            DebuggerField("Is Banner Showing", Bool(s->IsBannerShowing()))};
}

std::vector<DebuggerButton> AdServiceDebugger::Buttons() {
    if (!AdService()) return {};
    // Wraps an action so that it fetches the service again on each press. Capturing the pointer
    // from the check above could leave a button holding a service that has since gone; this way
    // the press does nothing.
    auto with = [](auto fn) {
        return [fn] {
            if (IAdService* s = AdService()) fn(*s);
        };
    };
    // The show buttons use the placement "test" and an empty callback, so finishing an ad triggers
    // nothing here. The two NotReady buttons raise the failure through AdStatic directly, without
    // asking the service whether an ad is ready.
    return {
        DebuggerButton("Show Interstitial", with([](IAdService& s) { s.ShowInterstitial("test", [] {}); })),
        DebuggerButton("Raise Interstitial NotReady",
                       [] { AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::Interstitial); }),
        DebuggerButton("Show Rewarded Video", with([](IAdService& s) { s.ShowRewardedVideo("test", [] {}); })),
        DebuggerButton("Raise Rewarded Video NotReady",
                       [] { AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::RewardedVideo); }),
        DebuggerButton("Show Banner", with([](IAdService& s) { s.ShowBanner(); })),
        DebuggerButton("Hide Banner", with([](IAdService& s) { s.HideBanner(); })),
        DebuggerButton("Destroy Banner", with([](IAdService& s) { s.DestroyBanner(); })),
    };
}

// These buttons are listed whether or not an ad service exists.
std::vector<DebuggerButton> AdMaxDebugger::Buttons() {
    return {DebuggerButton("Show Debugger Panel", [] { PanelAdMaxDebugger::Show(); }),
            DebuggerButton("Show Max Debugger", [] {
                // Without a network the press has no effect.
                if (auto* n = MaxSdk::Network()) n->ShowMediationDebugger();
            })};
}

}  // namespace Vexa::Advertisement::Max
