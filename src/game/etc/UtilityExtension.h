#pragma once
// Reuse of pooled widgets in lists, list shuffling and random picks, an
// optional-date parse, Roman numerals, and appending to a stored list.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "game/etc/Utility.h"
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"

namespace etc {

class UtilityExtension {
public:
    // The first pooled widget whose object is inactive, returned as it is (the
    // caller activates it); with none, a new one from the template, under
    // `parent`, appended to the pool. Widgets destroyed since are skipped.
    template <typename T>
    static T* Obtain(std::vector<engine::Ref<T>>& list, const std::string& templateName,
                     engine::GameObject* parent = nullptr) {
        for (auto& ref : list) {
            T* w = ref.Get();
            if (w && !w->GetGameObject()->ActiveSelf()) return w;
        }
        engine::GameObject* go = engine::Templates::Instantiate(templateName, parent);
        T* w = go ? go->GetComponent<T>() : nullptr;
        if (w) list.emplace_back(w);
        return w;
    }
    // Deactivates every pooled widget; nothing is destroyed.
    template <typename T>
    static void Free(std::vector<engine::Ref<T>>& list) {
        for (auto& ref : list)
            if (T* w = ref.Get()) w->GetGameObject()->SetActive(false);
    }
    static engine::GameObject* Obtain(std::vector<engine::Ref<engine::GameObject>>& list,
                                      const std::string& templateName, engine::GameObject* parent);
    static void Free(std::vector<engine::Ref<engine::GameObject>>& list);

    // For each index, a swap with a uniformly random index of the whole list.
    template <typename T>
    static void Suffer(std::vector<T>& list) {
        Suffer(list, engine::Random::Global());
    }
    // The same on a rule's own stream.
    template <typename T>
    static void Suffer(std::vector<T>& list, engine::RandomStream& random) {
        int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            int j = random.Range(0, n);
            std::swap(list[i], list[j]);
        }
    }
    // Callers never pass an empty list.
    template <typename T>
    static const T& GetRandomInList(const std::vector<T>& list) {
        return GetRandomInList(list, engine::Random::Global());
    }
    template <typename T>
    static const T& GetRandomInList(const std::vector<T>& list, engine::RandomStream& random) {
        return list[random.Range(0, static_cast<int>(list.size()))];
    }

    // None for an empty or unreadable text.
    static std::optional<DateTime> DateFromString(const Text& text);
    // 1 to 3999; 0 gives the empty text.
    static std::string IntToRoman(int number);

    // Reads the stored list, appends to a copy and writes the copy back.
    template <typename T>
    static void Add(lib::qvm::PersistentDataObject::PlayerPrefsValue<std::vector<T>>& entry, const T& value) {
        std::vector<T> list = entry.Value();
        list.push_back(value);
        entry.SetValue(list);
    }
};

}  // namespace etc
