/*
 * Keeps the records the game has entered apart from the listing built out of them. Initialize
 * copies the first into the second, so a record entered afterwards stays out of the listing and is
 * not reached by ClearAllBuses until Initialize runs again.
 */
#include "vexa/core/EventBusUtil.h"

namespace Vexa {

namespace {
struct Lists {
    std::vector<EventBusUtil::EventType> eventTypes;
    std::vector<EventBusUtil::EventBusType> eventBusTypes;
};
Lists& L() {
    static Lists l;
    return l;
}
}  // namespace

std::vector<EventBusUtil::Registered>& EventBusUtil::GameEventTypes() {
    static std::vector<Registered> registered;
    return registered;
}

void EventBusUtil::Initialize() {
    Lists fresh;
    for (const Registered& r : GameEventTypes()) {
        fresh.eventTypes.push_back(r.type);
        fresh.eventBusTypes.push_back({"EventBus<" + r.type.shortName + ">", r.clear});
        engine::Log::Info("Initialized EventBus<{}>", r.type.shortName);
    }
    // The new lists replace the old ones whole, so a second run leaves no duplicates.
    L() = std::move(fresh);
}

void EventBusUtil::ClearAllBuses() {
    engine::Log::Info("Clearing all buses...");
    for (const EventBusType& bus : L().eventBusTypes)
        bus.clear();
}

const std::vector<EventBusUtil::EventType>& EventBusUtil::EventTypes() {
    return L().eventTypes;
}

const std::vector<EventBusUtil::EventBusType>& EventBusUtil::EventBusTypes() {
    return L().eventBusTypes;
}

}  // namespace Vexa
