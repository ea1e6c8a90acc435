#pragma once
// The SDK's publish-and-subscribe channel, one static bus per event record
// type. Raising calls every binding at once, on the caller's thread; a failing
// handler is logged and never stops the others. Main thread only: no lock.
//
// Bindings are held by shared_ptr, so one that is deregistered and dropped
// while a raise is running stays valid until that raise is done with it.
#include <algorithm>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Log.h"
#include "vexa/core/EventBinding.h"
#include "vexa/core/IEvent.h"
#include "vexa/core/TypeName.h"

namespace Vexa {

class EventBusUtil;

template <typename T>
class EventBus {
    static_assert(std::is_base_of_v<IEvent, T>, "an event record derives from IEvent");

public:
    using Binding = std::shared_ptr<IEventBinding<T>>;

    // A binding registered twice is held once.
    static void Register(Binding binding) {
        if (binding && !Contains(binding.get())) Bindings().push_back(std::move(binding));
    }
    static void Deregister(const Binding& binding) {
        auto& b = Bindings();
        b.erase(std::remove(b.begin(), b.end(), binding), b.end());
    }

    // Bindings run in registration order over the set as it was when the raise
    // began; one deregistered meanwhile is skipped, one registered meanwhile
    // first runs at the next raise.
    static void Raise(T event) {
        if (Bindings().empty()) return;
        const std::vector<Binding> snapshot = Bindings();
        for (const Binding& binding : snapshot) {
            if (!Contains(binding.get())) continue;
            try {
                binding->OnEvent()(event);
            } catch (...) {
                LogFailure("Error in event handler for ", std::current_exception());
            }
            try {
                binding->OnEventNoArgs()();
            } catch (...) {
                LogFailure("Error in no-args event handler for ", std::current_exception());
            }
        }
    }

private:
    friend class EventBusUtil;

    static void Clear() {
        engine::Log::Info("Clearing {} bindings", ShortName<T>());
        Bindings().clear();
    }
    static std::vector<Binding>& Bindings() {
        static std::vector<Binding> bindings;
        return bindings;
    }
    static bool Contains(const IEventBinding<T>* binding) {
        for (const Binding& b : Bindings())
            if (b.get() == binding) return true;
        return false;
    }
    // C++ exceptions carry no stack trace, so the line ends with the message.
    static void LogFailure(const char* prefix, std::exception_ptr error) {
        std::string message = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        engine::Log::Error("{}{}: {}", prefix, ShortName<T>(), message);
    }
};

// Shorthands; nothing in the game uses them.
class IEventExtension {
public:
    template <typename T>
    static void Raise(T event) {
        EventBus<T>::Raise(std::move(event));
    }
    template <typename T>
    static void Listen(std::shared_ptr<IEventBinding<T>> binding) {
        EventBus<T>::Register(std::move(binding));
    }
    template <typename T>
    static void UnListen(const std::shared_ptr<IEventBinding<T>>& binding) {
        EventBus<T>::Deregister(binding);
    }
};

}  // namespace Vexa
