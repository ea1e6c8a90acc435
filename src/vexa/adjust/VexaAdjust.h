#pragma once
// The SDK's attribution wrapper, placed in the first scene: it starts the
// attribution service once with the app token, and offers attribution events,
// ad revenue and purchases to the game. Nothing is sent from a cheater's device.
#include <string>

#include "engine/Component.h"
#include "platform/Attribution.h"
#include "vexa/adjust/AdjustConfig.h"
#include "vexa/core/HookInterfaces.h"

namespace Vexa {

// A completed store purchase as the attribution report needs it.
struct AdjustPurchase {
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    std::string productId;
    std::string transactionId;
    std::string receipt;  // the store receipt, JSON text
};

class VexaAdjust : public engine::Component, public IAdjustTracking {
public:
    static constexpr float IAP_REVENUE_FACTOR = 0.65f;

    void Awake() override;
    void Start() override;

    void TrackEvent(const std::string& adjustToken) override;
    void TrackAdRevenue(const platform::AttributionAdRevenue& adRevenue);
    void TrackEventIap(const AdjustPurchase& purchase);

    // The store's purchase token inside a receipt: "Payload" -> "json" ->
    // "purchaseToken", each level JSON text; empty when any level is missing.
    static std::string PurchaseToken(const std::string& receipt);

    const AdjustConfig& Config() const { return _config; }

private:
    AdjustConfig _config;
};

}  // namespace Vexa
