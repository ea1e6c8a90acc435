#pragma once
// The game's own publish-and-subscribe bus, keyed by the event's record type.
// Raising calls the listeners of that type at once, in the order they were
// added, over the list as it was when the raise began: a listener added during a
// raise waits for the next one, and one removed during a raise is still called
// if it had not been reached. Nested raises run to completion inside the outer
// one. A listener that throws ends its raise and the exception reaches the raiser.
//
// A listener is its owner and its member function, so removing by the same pair
// finds it again. Owners remove their listeners when they are destroyed (objects
// are destroyed at the end of a frame, never during a raise).
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace nGame::nGameEvent {

class EventDispatcher {
public:
    template <typename T, typename O>
    static void AddListener(O* owner, void (O::*handler)(const T&)) {
        Add(typeid(T), Listener{MakeKey(owner, handler),
                                [owner, handler](const void* e) { (owner->*handler)(*static_cast<const T*>(e)); }});
    }
    template <typename T>
    static void AddListener(void (*handler)(const T&)) {
        Add(typeid(T), Listener{MakeKey(static_cast<const void*>(nullptr), handler),
                                [handler](const void* e) { handler(*static_cast<const T*>(e)); }});
    }

    // Removes the most recently added equal listener. With no listener of T at all,
    // prints the no-listener line and changes nothing.
    template <typename T, typename O>
    static void RemoveListener(O* owner, void (O::*handler)(const T&)) {
        Remove(typeid(T), MakeKey(owner, handler), TypeName<T>());
    }
    template <typename T>
    static void RemoveListener(void (*handler)(const T&)) {
        Remove(typeid(T), MakeKey(static_cast<const void*>(nullptr), handler), TypeName<T>());
    }

    template <typename T>
    static void Raise(const T& record) {
        std::shared_ptr<const List> list = Snapshot(typeid(T), TypeName<T>());
        if (!list) return;
        for (const Listener& l : *list)
            l.call(&record);
    }

    template <typename T>
    static size_t ListenerCount() {
        return Count(typeid(T));
    }

    // The bare name of a record type, as the no-listener line shows it.
    template <typename T>
    static std::string TypeName() {
        return ShortName(typeid(T).name());
    }

    // Drops every listener (a fresh run in tests; the game never clears the bus).
    static void Clear();

private:
    struct Key {
        const void* owner = nullptr;
        std::type_index handlerType = typeid(void);
        std::array<unsigned char, 32> bytes{};
        bool operator==(const Key& o) const {
            return owner == o.owner && handlerType == o.handlerType && bytes == o.bytes;
        }
    };
    struct Listener {
        Key key;
        std::function<void(const void*)> call;
    };
    using List = std::vector<Listener>;

    template <typename O, typename H>
    static Key MakeKey(O* owner, H handler) {
        static_assert(sizeof(H) <= sizeof(Key::bytes));
        Key k;
        k.owner = static_cast<const void*>(owner);
        k.handlerType = typeid(H);
        std::memcpy(k.bytes.data(), &handler, sizeof(H));
        return k;
    }

    static void Add(std::type_index type, Listener listener);
    static void Remove(std::type_index type, const Key& key, const std::string& typeName);
    static std::shared_ptr<const List> Snapshot(std::type_index type, const std::string& typeName);
    static size_t Count(std::type_index type);
    static std::string ShortName(const char* mangled);
};

}  // namespace nGame::nGameEvent
