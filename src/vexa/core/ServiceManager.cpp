/*
 * Keeps services in a flat vector keyed by interface type and searches it from the front.
 * Registrations end in Add and typed lookups in Find; both ask Entry::Alive whether a stored entry
 * still counts, so a dead one stays in place but reads as absent.
 */
#include "vexa/core/ServiceManager.h"

#include "engine/Log.h"

namespace Vexa {

ServiceManager& ServiceManager::Register(const ServiceType& type, engine::Object* service) {
    // The cast pointer is what gets stored, because TryGet turns the void* straight back into T*
    // and the interface part of an object may sit at another address than the object itself.
    void* as = type.cast ? type.cast(service) : nullptr;
    if (!as) throw ArgumentException("Type of service does not match type of service interface", "service");
    Entry e;
    e.service = as;
    e.tracked = true;
    e.object = engine::Ref<engine::Object>(service);
    Add(type.type, type.fullName, std::move(e));
    return *this;
}

void ServiceManager::Add(std::type_index type, const std::string& fullName, Entry entry) {
    for (auto& [t, e] : services) {
        if (t != type) continue;
        // A destroyed component (or a null) holds nothing; a new registration takes its place.
        if (!e.Alive()) {
            // The slot is reused, so the replacement takes over the dead entry's place in the
            // registration order.
            e = std::move(entry);
            return;
        }
        engine::Log::Error("ServiceManager.Register: Service of type {} already registered", fullName);
        return;
    }
    services.emplace_back(type, std::move(entry));
}

const ServiceManager::Entry* ServiceManager::Find(std::type_index type) const {
    for (auto& [t, e] : services)
        if (t == type) return e.Alive() ? &e : nullptr;
    return nullptr;
}

std::vector<const void*> ServiceManager::RegisteredServices() const {
    std::vector<const void*> out;
    for (auto& [t, e] : services)
        if (e.Alive()) out.push_back(e.service);
    return out;
}

}  // namespace Vexa
