#pragma once
// Assets are loaded by key relative to the asset root (assets/ of the source
// tree unless the app sets another), never by absolute path.
#include <optional>
#include <string>

namespace engine {

class AssetRoot {
public:
    static const std::string& Get();
    static void Set(std::string root);
    // Joins a key onto the root; nullopt (with a logged error) if the key would leave the root.
    static std::optional<std::string> Resolve(const std::string& key);
};

class Resources {
public:
    // The text of the asset at `path`; tries the path as given, then with ".json" and ".txt".
    // A missing asset logs an error and yields nullopt.
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path);
};

}  // namespace engine
