#pragma once
// The map from interface type to service object behind every ServiceLocator.
// Entries are only ever added; the first registration of a type stays.
//
// A service is either an engine object (a component implementing the
// interface), which the manager watches through a Ref so that a destroyed
// component reads as absent instead of dangling, or a plain object handed over
// in a shared_ptr, which the manager keeps alive.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "vexa/core/ArgumentException.h"
#include "vexa/core/TypeName.h"

namespace Vexa {

// An interface type for the untyped registration: its key, its name, and how to
// see an engine object as it (nullptr when the object does not implement it).
struct ServiceType {
    std::type_index type;
    std::string fullName;
    void* (*cast)(engine::Object*);

    template <typename T>
    static ServiceType Of() {
        return ServiceType{typeid(T), FullName<T>(), [](engine::Object* o) -> void* {
                               if constexpr (std::is_polymorphic_v<T>) {
                                   return o ? static_cast<void*>(dynamic_cast<T*>(o)) : nullptr;
                               } else {
                                   return nullptr;
                               }
                           }};
    }
};

class ServiceManager {
public:
    // Fails with an ArgumentException when `service` is missing or does not
    // implement `type`; nothing is stored then.
    ServiceManager& Register(const ServiceType& type, engine::Object* service);

    template <typename T>
    ServiceManager& Register(T* service) {
        Entry e;
        e.service = static_cast<void*>(service);
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* o = dynamic_cast<engine::Object*>(service)) {
                e.tracked = true;
                e.object = engine::Ref<engine::Object>(o);
            }
        }
        Add(typeid(T), FullName<T>(), std::move(e));
        return *this;
    }

    template <typename T>
    ServiceManager& Register(std::shared_ptr<T> service) {
        Entry e;
        e.service = static_cast<void*>(service.get());
        e.owned = std::move(service);
        Add(typeid(T), FullName<T>(), std::move(e));
        return *this;
    }

    template <typename T>
    bool TryGet(T*& service) const {
        const Entry* e = Find(typeid(T));
        service = e ? static_cast<T*>(e->service) : nullptr;
        return e != nullptr;
    }

    template <typename T>
    T* Get() const {
        T* service = nullptr;
        if (!TryGet(service))
            throw ArgumentException("ServiceManager.Get: Service of type " + FullName<T>() + " not registered");
        return service;
    }

    // The registered objects, in registration order (only those still alive).
    std::vector<const void*> RegisteredServices() const;

private:
    struct Entry {
        void* service = nullptr;
        bool tracked = false;
        engine::Ref<engine::Object> object;
        std::shared_ptr<void> owned;
        bool Alive() const { return service && (!tracked || object); }
    };
    void Add(std::type_index type, const std::string& fullName, Entry entry);
    const Entry* Find(std::type_index type) const;

    std::vector<std::pair<std::type_index, Entry>> services;
};

}  // namespace Vexa
