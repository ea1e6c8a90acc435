/*
 * Plain value records that tell listeners what happened; the record's type alone picks the bus. A
 * record with data can be built with its default values or filled through its constructor, then
 * goes by value into EventBus<T>::Raise. Deriving from IEvent is what lets a type pass the bus's
 * static_assert.
 */
#pragma once
// The SDK's event records, raised on EventBus<T>: the mediation SDK has
// started, and an ad was loaded, shown, paid or clicked.
#include <string>
#include <utility>

#include "vexa/core/EAdFormat.h"
#include "vexa/core/IEvent.h"
#include "vexa/core/TypeName.h"

namespace Vexa {

struct MaxInitializedEvent : IEvent {};

struct AdLoadedEvent : IEvent {
    // Declaring the constructor below removes the implicit default one, so it is asked for again
    // here.
    AdLoadedEvent() = default;
    AdLoadedEvent(std::string adUnit, EAdFormat format) : AdUnit(std::move(adUnit)), Format(format) {}
    std::string AdUnit;
    EAdFormat Format = EAdFormat::None;
};

struct AdImpressionEvent : IEvent {
    AdImpressionEvent() = default;
    AdImpressionEvent(std::string adUnit, EAdFormat format, std::string position)
        : AdUnit(std::move(adUnit)), Format(format), Position(std::move(position)) {}
    std::string AdUnit;
    EAdFormat Format = EAdFormat::None;
    std::string Position;
};

struct AdPaidEvent : IEvent {
    AdPaidEvent() = default;
    // Carries no currency, ad unit or position; a handler that needs one must get it elsewhere.
    AdPaidEvent(EAdFormat format, double revenue) : Format(format), Revenue(revenue) {}
    EAdFormat Format = EAdFormat::None;
    double Revenue = 0.0;
};

struct AdClickEvent : IEvent {
    AdClickEvent() = default;
    // Explicit, so a bare EAdFormat does not silently turn into a click event.
    explicit AdClickEvent(EAdFormat format) : Format(format) {}
    EAdFormat Format = EAdFormat::None;
};

// Declared by the SDK, raised by nothing.
struct AdmobInitializedEvent : IEvent {};
struct TestEvent : IEvent {};
struct PlayerEvent : IEvent {
    PlayerEvent() = default;
    // In health(health) the outer name is the field and the inner one the parameter.
    PlayerEvent(int health, int mana) : health(health), mana(mana) {}
    int health = 0;
    int mana = 0;
};

}  // namespace Vexa

// The names are literals, so renaming a record means changing its string here too.
VEXA_TYPE_NAME(Vexa::MaxInitializedEvent, "Vexa", "MaxInitializedEvent")
VEXA_TYPE_NAME(Vexa::AdLoadedEvent, "Vexa", "AdLoadedEvent")
VEXA_TYPE_NAME(Vexa::AdImpressionEvent, "Vexa", "AdImpressionEvent")
VEXA_TYPE_NAME(Vexa::AdPaidEvent, "Vexa", "AdPaidEvent")
VEXA_TYPE_NAME(Vexa::AdClickEvent, "Vexa", "AdClickEvent")
VEXA_TYPE_NAME(Vexa::AdmobInitializedEvent, "Vexa", "AdmobInitializedEvent")
VEXA_TYPE_NAME(Vexa::TestEvent, "Vexa", "TestEvent")
VEXA_TYPE_NAME(Vexa::PlayerEvent, "Vexa", "PlayerEvent")
