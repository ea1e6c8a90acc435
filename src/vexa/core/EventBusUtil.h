#pragma once
// Start-up listing of the event buses of the game's own event records, and
// clearing them all. C++ has no reflection to find those records, so the game
// enters each one with RegisterGameEventType<T>() (before the runtime starts);
// the SDK's own records are not listed, and every bus exists from its first use
// whether listed or not.
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Log.h"
#include "vexa/core/EventBus.h"

namespace Vexa {

class EventBusUtil {
public:
    struct EventType {
        std::type_index type;
        std::string shortName;
    };
    struct EventBusType {
        std::string name;  // "EventBus<ShortName>"
        void (*clear)();
    };

    template <typename T>
    static void RegisterGameEventType() {
        static_assert(std::is_base_of_v<IEvent, T>, "an event record derives from IEvent");
        for (const Registered& r : GameEventTypes())
            if (r.type.type == typeid(T)) return;
        GameEventTypes().push_back({{typeid(T), ShortName<T>()}, &EventBus<T>::Clear});
    }

    // Lists the registered records and their buses, with an info line each;
    // runs once per fresh runtime, before the first scene loads.
    static void Initialize();
    // Empties every listed bus, in list order.
    static void ClearAllBuses();

    static const std::vector<EventType>& EventTypes();
    static const std::vector<EventBusType>& EventBusTypes();

private:
    struct Registered {
        EventType type;
        void (*clear)();
    };
    static std::vector<Registered>& GameEventTypes();
};

}  // namespace Vexa
