/*
 * Keeps one shared, read-only listener list per event type behind the typed templates of the
 * header. Add and Remove put a changed copy in the map, while a raise holds the list that Snapshot
 * gave it, which stays alive until the raise ends. Nothing here locks, so calls must not overlap
 * between threads.
 */
#include "game/nGame/nGameEvent/EventDispatcher.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace nGame::nGameEvent {
namespace {
// The list type is a parameter because EventDispatcher::List is private and cannot be named here;
// the member functions pass it in.
template <typename List>
std::unordered_map<std::type_index, std::shared_ptr<const List>>& Events() {
    static std::unordered_map<std::type_index, std::shared_ptr<const List>> events;
    return events;
}

void PrintNoListeners(const std::string& typeName) {
    // Standard output, not the game's log: it is not gated by the log switch.
    std::printf("No listeners found for event type: %s\n", typeName.c_str());
    std::fflush(stdout);
}
}  // namespace

// Lists are copied on write, so a raise walks the list it started with however
// its listeners change the bus.
void EventDispatcher::Add(std::type_index type, Listener listener) {
    auto& events = Events<List>();
    auto it = events.find(type);
    auto next = it == events.end() ? std::make_shared<List>() : std::make_shared<List>(*it->second);
    next->push_back(std::move(listener));
    events[type] = std::move(next);
}

void EventDispatcher::Remove(std::type_index type, const Key& key, const std::string& typeName) {
    auto& events = Events<List>();
    auto it = events.find(type);
    if (it == events.end()) {
        PrintNoListeners(typeName);
        return;
    }
    const List& current = *it->second;
    // Searches from the end so the newest match goes: with A, B, A, removing A takes index 2. If
    // nothing matches, the list stays as it is.
    for (size_t i = current.size(); i-- > 0;) {
        if (current[i].key == key) {
            auto next = std::make_shared<List>(current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            // An emptied type leaves the map, so that a later raise or removal reports it as
            // having no listeners.
            if (next->empty())
                events.erase(it);
            else
                it->second = std::move(next);
            return;
        }
    }
}

std::shared_ptr<const EventDispatcher::List> EventDispatcher::Snapshot(std::type_index type,
                                                                       const std::string& typeName) {
    auto& events = Events<List>();
    auto it = events.find(type);
    if (it == events.end()) {
        PrintNoListeners(typeName);
        return nullptr;
    }
    return it->second;
}

size_t EventDispatcher::Count(std::type_index type) {
    auto& events = Events<List>();
    auto it = events.find(type);
    return it == events.end() ? 0 : it->second->size();
}

void EventDispatcher::Clear() {
    Events<List>().clear();
}

std::string EventDispatcher::ShortName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here after being copied into
    // name; freeing null does nothing.
    std::free(demangled);
    // Keep the last component of a qualified name.
    size_t colon = name.rfind("::");
    // The 2 steps over the colons: nGame::nGameEvent::EventWinGame becomes EventWinGame.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace nGame::nGameEvent
