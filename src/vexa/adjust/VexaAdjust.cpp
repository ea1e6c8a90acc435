#include "vexa/adjust/VexaAdjust.h"

#include <nlohmann/json.hpp>

#include "vexa/adjust/AdjustConst.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/HookFacades.h"

namespace Vexa {

namespace {
// The text under `key` of a JSON object given as text; empty otherwise.
std::string TextIn(const std::string& json, const char* key) {
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "";
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}
}  // namespace

void VexaAdjust::Awake() {
    // The component lives as long as its object; the locator holds it without owning it.
    IAdjustTracking::Register(static_cast<IAdjustTracking*>(this));
}

void VexaAdjust::Start() {
    _config = AdjustConfig::FromSettings();
    // Always production: the config's environment fields are not used.
    if (auto* service = platform::Attribution::Get())
        service->Start(_config.AppToken(), platform::AttributionEnvironment::Production,
                       platform::AttributionLogLevel::Error);
    Debugger::LogInfo("Attribution service started", AdjustConst::DEBUG_TAG);
}

void VexaAdjust::TrackEvent(const std::string& adjustToken) {
    if (AntiCheat::IsCheater()) return;
    if (auto* service = platform::Attribution::Get())
        service->TrackEvent(platform::AttributionEvent::Token(adjustToken));
}

void VexaAdjust::TrackAdRevenue(const platform::AttributionAdRevenue& adRevenue) {
    if (AntiCheat::IsCheater()) return;
    if (auto* service = platform::Attribution::Get()) service->TrackAdRevenue(adRevenue);
}

std::string VexaAdjust::PurchaseToken(const std::string& receipt) {
    return TextIn(TextIn(TextIn(receipt, "Payload"), "json"), "purchaseToken");
}

void VexaAdjust::TrackEventIap(const AdjustPurchase& purchase) {
    if (AntiCheat::IsCheater()) return;
    platform::AttributionEvent e;
    e.token = _config.IapToken();
    e.revenue = purchase.localizedPrice * static_cast<double>(IAP_REVENUE_FACTOR);
    e.currency = purchase.isoCurrencyCode;
    e.productId = purchase.productId;
    e.purchaseToken = PurchaseToken(purchase.receipt);  // the desktop stands in for the Android build
    e.callbackParameters = {{"tax_included", "TRUE"}, {"tax_amount", "0.65"}};
    if (auto* service = platform::Attribution::Get()) service->TrackEvent(e);
}

}  // namespace Vexa
