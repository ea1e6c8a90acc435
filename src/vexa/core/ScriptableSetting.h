#pragma once
// A settings asset of the SDK: one JSON file per type, found by the short name
// of the type under SETTINGS_FOLDER of the asset root ("settings/VexaSetting").
// Loaded once on first use and cached for the run; a missing asset is looked
// for again on every use.
//
//   class VexaSetting : public ScriptableSetting<VexaSetting> {
//   public:
//       void FromJson(const nlohmann::json& j);  // fills the fields it finds
//   };
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "vexa/core/TypeName.h"

namespace Vexa {

inline constexpr const char* SETTINGS_FOLDER = "settings/";

template <typename T>
class ScriptableSetting {
public:
    // Where the editor tooling creates new settings assets; the game never uses it.
    static constexpr const char* CREATE_PATH = "_Vexa/Resources/";

    virtual ~ScriptableSetting() = default;

    // The cached asset, loading it when none is cached; nullptr (with an info
    // line) while the asset is missing or unreadable.
    static T* Instance() {
        std::unique_ptr<T>& cached = Cache();
        if (cached) return cached.get();
        cached = Load();
        if (!cached) {
            engine::Log::Info("Failed to get instance of {}", ShortName<T>());
            return nullptr;
        }
        // A fresh runtime is a fresh run: it reads its settings again.
        engine::Runtime::RegisterResetHook("Vexa.ScriptableSetting." + ShortName<T>(), [] { Cache().reset(); });
        return cached.get();
    }

    // Whether the asset is there; looks again every time and never logs.
    static bool IsExist() { return engine::Resources::Exists(Path()); }

    static void EnsureDirectoryExists(const std::string& /*directory*/) {}

    static std::string Path() { return std::string(SETTINGS_FOLDER) + ShortName<T>(); }

private:
    static std::unique_ptr<T>& Cache() {
        static std::unique_ptr<T> instance;
        return instance;
    }

    static std::unique_ptr<T> Load() {
        const std::string path = Path();
        if (!engine::Resources::Exists(path)) return nullptr;
        auto text = engine::Resources::LoadText(path);
        if (!text) return nullptr;
        try {
            auto asset = std::make_unique<T>();
            asset->FromJson(nlohmann::json::parse(*text));
            return asset;
        } catch (const std::exception& e) {
            engine::Log::Error("Settings asset '{}' could not be read: {}", path, e.what());
            return nullptr;
        }
    }
};

}  // namespace Vexa
