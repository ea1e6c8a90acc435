#pragma once
// Routes the mediation network's per-format callbacks to the handlers
// registered for the reported ad unit id, then to those registered under "*"
// (ANY_ID), in registration order, at once inside the network's callback.
// It subscribes to the network on its first use; handlers stay for the run.
#include <functional>
#include <string>

#include "platform/AdNetwork.h"
#include "vexa/core/EAdFormat.h"

namespace Vexa::Advertisement::Max {

class AdCallback {
public:
    static constexpr const char* ANY_ID = "*";

    using InfoHandler = std::function<void(EAdFormat, const platform::AdInfo&)>;
    using ErrorHandler = std::function<void(EAdFormat, const platform::AdErrorInfo&)>;
    using DisplayFailedHandler = std::function<void(EAdFormat, const platform::AdErrorInfo&, const platform::AdInfo&)>;
    using RewardHandler = std::function<void(EAdFormat, const platform::AdReward&, const platform::AdInfo&)>;

    static void RegisterOnAdLoadedEvent(const std::string& id, InfoHandler handler);
    static void RegisterOnAdLoadFailedEvent(const std::string& id, ErrorHandler handler);
    static void RegisterOnAdDisplayedEvent(const std::string& id, InfoHandler handler);
    static void RegisterOnAdDisplayFailedEvent(const std::string& id, DisplayFailedHandler handler);
    static void RegisterOnAdHiddenEvent(const std::string& id, InfoHandler handler);
    static void RegisterOnAdClickedEvent(const std::string& id, InfoHandler handler);
    static void RegisterOnAdRevenuePaidEvent(const std::string& id, InfoHandler handler);
    static void RegisterOnAdReceivedRewardEvent(const std::string& id, RewardHandler handler);

    // Drops every handler and the subscription to the network (a new run, or a new network).
    static void Detach();
};

}  // namespace Vexa::Advertisement::Max
