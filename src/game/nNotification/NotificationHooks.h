#pragma once
// What the notification controller reads from components that come with their
// own features. Each owner sets its hook when it exists; an empty hook means
// the owner is not there.
#include <functional>
#include <optional>

namespace nNotification {

struct NotificationHooks {
    // The lives controller's running one-life countdown in seconds (its waitTime);
    // nullopt, or no hook, while there is no lives controller.
    static inline std::function<std::optional<int>()> LiveWaitTime;
    // The ads manager exists and a full-screen ad is showing or a purchase is in progress.
    static inline std::function<bool()> AdOrPurchaseInProgress;

    static void Reset() {
        LiveWaitTime = nullptr;
        AdOrPurchaseInProgress = nullptr;
    }
};

}  // namespace nNotification
