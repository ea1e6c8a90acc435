#pragma once
// Where SDK code finds its collaborators by interface type. There is one
// process-wide locator (Global), optionally one per scene and optionally
// locators on objects of a scene's tree; a lookup that fails in one locator
// climbs to the next: parent objects, then the scene, then the global one.
// This game registers and looks up everything on the global locator, through
// IGlobalService<T>.
#include <memory>
#include <set>

#include "engine/GameObject.h"
#include "vexa/core/ServiceManager.h"

namespace Vexa {

class ServiceLocator : public engine::Component {
public:
    static constexpr const char* k_globalServiceLocatorName = "ServiceLocator [Global]";
    static constexpr const char* k_sceneServiceLocatorName = "ServiceLocator [Scene]";  // declared, not used

    ServiceLocator() : services(std::make_unique<ServiceManager>()) {}

    // The global locator; found on a ServiceLocatorGlobal of the loaded scenes or
    // created on its own persistent object when there is none.
    static ServiceLocator* Global();
    // The locator configured for the component's scene, else the global one.
    static ServiceLocator* ForSceneOf(const engine::Component* component);
    // The nearest locator on the component's object or its parents, else ForSceneOf.
    static ServiceLocator* For(const engine::Component* component);

    ServiceLocator& Register(const ServiceType& type, engine::Object* service) {
        services->Register(type, service);
        return *this;
    }
    template <typename T>
    ServiceLocator& Register(T* service) {
        services->Register<T>(service);
        return *this;
    }
    template <typename T>
    ServiceLocator& Register(std::shared_ptr<T> service) {
        services->Register<T>(std::move(service));
        return *this;
    }

    // This locator first, then up the hierarchy; false when the chain ends.
    template <typename T>
    bool TryGet(T*& service) {
        service = nullptr;
        // A chain visits each locator once: two scene locators for one scene
        // would otherwise hand the request back and forth forever.
        std::set<const ServiceLocator*> visited;
        for (ServiceLocator* at = this; at && visited.insert(at).second;) {
            if (at->services->TryGet(service)) return true;
            ServiceLocator* next = nullptr;
            if (!at->TryGetNextInHierarchy(next)) return false;
            if (visited.count(next)) next = global();
            at = next;
        }
        return false;
    }

    template <typename T>
    T* Get() {
        T* service = nullptr;
        if (!TryGet(service)) throw ArgumentException("Could not resolve type '" + FullName<T>() + "'.");
        return service;
    }

    template <typename T>
    ServiceLocator& Get(T*& service) {
        if (!TryGet(service))
            throw ArgumentException("ServiceLocator.Get: Service of type " + FullName<T>() + " not registered");
        return *this;
    }

    void ConfigureAsGlobal(bool dontDestroyOnLoad);
    void ConfigureForScene();
    // The locator a failed lookup asks next; false for the global locator.
    bool TryGetNextInHierarchy(ServiceLocator*& next);
    // Forgets the global and scene locators; runs at every fresh runtime.
    static void ResetStatics();

    ServiceManager& Services() { return *services; }

protected:
    void OnDestroy() override;

private:
    static ServiceLocator* global();  // the current global locator, without creating one
    std::unique_ptr<ServiceManager> services;
};

}  // namespace Vexa

VEXA_TYPE_NAME(Vexa::ServiceLocator, "Vexa", "ServiceLocator")
