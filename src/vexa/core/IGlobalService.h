#pragma once
// How a consumer finds the service registered for interface T on the global
// locator. Every hook interface derives from IGlobalService of itself, so
// `IAntiCheat::Global()` and `IGlobalService<IAntiCheat>::Global()` are the same.
#include <memory>

#include "vexa/core/Debugger.h"
#include "vexa/core/ServiceLocator.h"

namespace Vexa {

template <typename T>
class IGlobalService {
public:
    // The registered service; nullptr with the error line "<T> is null!" when none is.
    static T* Global() {
        T* service = nullptr;
        if (ServiceLocator* g = ServiceLocator::Global(); g && g->TryGet(service)) return service;
        Debugger::LogError(ShortName<T>() + " is null!");
        return nullptr;
    }

    // Whether a service is registered; never logs.
    static bool Exist() {
        T* service = nullptr;
        ServiceLocator* g = ServiceLocator::Global();
        return g && g->TryGet(service);
    }

    // A second registration keeps the first (and logs the manager's error line).
    static void Register(T* service) {
        if (ServiceLocator* g = ServiceLocator::Global()) g->Register<T>(service);
    }
    static void Register(std::shared_ptr<T> service) {
        if (ServiceLocator* g = ServiceLocator::Global()) g->Register<T>(std::move(service));
    }

protected:
    ~IGlobalService() = default;
};

}  // namespace Vexa
