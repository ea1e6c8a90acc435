#pragma once
// Base of single data assets: gInstance loads, on first use, the JSON asset
// named like the type from assets/data/ ("data/<TypeName>.json"), lets the
// type read its fields (FromJson) and calls OnInitialize. A missing or
// unreadable asset yields none and the next call tries again.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "lib/qvm/TypeName.h"

namespace lib::qvm {

template <typename T>
class SingletonScriptableObject {
public:
    virtual ~SingletonScriptableObject() = default;

    static T* gInstance() {
        auto& slot = Instance();
        if (slot) return slot.get();
        const std::string name = ShortTypeName<T>();
        engine::Log::Info("Load: {}", name);
        auto text = engine::Resources::LoadText(AssetKey());
        if (!text) return nullptr;
        auto loaded = std::make_unique<T>();
        try {
            loaded->FromJson(nlohmann::json::parse(*text));
        } catch (const std::exception& e) {
            engine::Log::Error("Asset '{}' could not be read: {}", AssetKey(), e.what());
            return nullptr;
        }
        slot = std::move(loaded);
        slot->OnInitialize();
        return slot.get();
    }

    static std::string AssetKey() { return "data/" + ShortTypeName<T>(); }

    virtual void OnInitialize() {}
    // Reads the asset's fields; throwing marks the asset unreadable.
    virtual void FromJson(const nlohmann::json& /*data*/) {}

private:
    static std::unique_ptr<T>& Instance() {
        static std::unique_ptr<T> instance;
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            // A fresh runtime (each test) loads the asset afresh.
            engine::Runtime::RegisterResetHook(std::string("SingletonScriptableObject:") + typeid(T).name(),
                                               [] { Instance().reset(); });
        }
        return instance;
    }
};

}  // namespace lib::qvm
