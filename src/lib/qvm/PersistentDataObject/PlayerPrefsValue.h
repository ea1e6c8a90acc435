#pragma once
// One typed value kept in the preference store under one text key, as JSON text.
// Nothing is held in memory: every read looks the key up and parses the stored
// text, every write formats the value and stores it at once. The store is the
// only copy, so a list or record read here is a fresh object; change it and
// write it back for the change to last.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/PlayerPrefs.h"
#include "lib/qvm/PersistentDataObject/PrefsCodec.h"

namespace lib::qvm::PersistentDataObject {

// Where the warning about an unreadable entry goes. The game routes it through
// its own log (and so to the crash reporter); until it does, the engine console.
using PrefsWarningHandler = void (*)(const std::string& message);
void SetPrefsWarningHandler(PrefsWarningHandler handler);
void PrefsWarning(const std::string& message);

// A multicast callback without arguments. Handlers are called in the order they
// were added, over the list as it was when the call began.
class ValueChangeCallback {
public:
    int Add(std::function<void()> handler) {
        int id = nextId++;
        handlers.emplace(id, std::move(handler));
        return id;
    }
    void Remove(int id) { handlers.erase(id); }
    bool Empty() const { return handlers.empty(); }
    void Invoke() const {
        if (handlers.empty()) return;
        auto snapshot = handlers;
        for (auto& [id, h] : snapshot)
            h();
    }

private:
    std::map<int, std::function<void()>> handlers;
    int nextId = 1;
};

template <typename T>
class PlayerPrefsValue {
public:
    // Touches nothing in the store: constructing with a default never writes it.
    PlayerPrefsValue(std::string key_, T defaultValue_)
        : key(std::move(key_)), defaultValue(std::move(defaultValue_)) {}

    const std::string& Key() const { return key; }
    const T& DefaultValue() const { return defaultValue; }

    // The stored value, or the default while there is no usable entry. An entry
    // that does not read warns at every read; a read never writes.
    T Value() const {
        // One lookup: an entry of another store type reads as unreadable text.
        std::optional<engine::PrefValue> stored = engine::PlayerPrefs::Store().Get(key);
        if (!stored) return defaultValue;
        const std::string* text = std::get_if<std::string>(&*stored);
        T out{};
        if (Deserialize(text ? std::string_view(*text) : std::string_view(), out)) {
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                if (range && (out < range->first || out > range->second)) {
                    PrefsWarning("PlayerPrefs key '" + key + "' holds " + std::to_string(out) + ", outside " +
                                 std::to_string(range->first) + ".." + std::to_string(range->second) +
                                 ". Using default value.");
                    return defaultValue;
                }
            }
            return out;
        }
        PrefsWarning("Failed to deserialize PlayerPrefs key '" + key + "' to type '" + PrefsTypeName<T>::Get() +
                     "'. Using default value.");
        return defaultValue;
    }

    // Stores at once, then runs the change callback (also when the value is unchanged).
    void SetValue(const T& value) {
        engine::PlayerPrefs::SetString(key, Serialize(value));
        onValueChange.Invoke();
    }

    // Saved numbers outside [lo, hi] read as the default, with a warning: the
    // store is outside input (another build, a hand, a damaged copy), and the
    // game's arithmetic and tables only take values in range.
    void SetValidRange(T lo, T hi) requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        range = std::pair<T, T>{lo, hi};
    }

    bool HasKey() const { return engine::PlayerPrefs::HasKey(key); }
    // Later reads give the default; the change callback does not run.
    void Delete() { engine::PlayerPrefs::DeleteKey(key); }

    ValueChangeCallback onValueChange;

private:
    static std::string Serialize(const T& value) {
        return PrefsCodec<T>::ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    static bool Deserialize(std::string_view text, T& out) {
        PrefsJsonReader reader(text);
        return PrefsCodec<T>::Read(reader, out) && reader.AtEnd();
    }

    std::string key;
    T defaultValue;
    std::optional<std::pair<T, T>> range;
};

// A family of values whose keys share a prefix: key + "_" + suffix. Nothing in the
// game uses it yet.
template <typename T>
class PlayerPrefsValueAdditionSuffixes {
public:
    PlayerPrefsValueAdditionSuffixes(std::string key_, T defaultValue_)
        : key(std::move(key_)), defaultValue(std::move(defaultValue_)) {}

    T GetValue(const std::string& suffix) const {
        return PlayerPrefsValue<T>(GetPrefKey(suffix), defaultValue).Value();
    }
    void SetValue(const std::string& suffix, const T& value) {
        PlayerPrefsValue<T>(GetPrefKey(suffix), defaultValue).SetValue(value);
        onValueChange.Invoke();
    }

    ValueChangeCallback onValueChange;

private:
    std::string GetPrefKey(const std::string& suffix) const { return key + "_" + suffix; }
    std::string key;
    T defaultValue;
};

}  // namespace lib::qvm::PersistentDataObject
