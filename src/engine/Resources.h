#pragma once
// Assets are loaded by key relative to the asset root, never by absolute path.
// The root is the source tree's assets/ (compiled in) unless a program finds or
// is given another (Discover, --assets DIR).
#include <optional>
#include <string>

namespace engine {

class AssetRoot {
public:
    static const std::string& Get();
    static void Set(std::string root);
    // Where a program's assets are: assets/ beside the executable, then the
    // installed share folder (../share/screwgame/assets from the executable's
    // folder), then the compiled-in source tree's; the first that looks like an
    // asset folder wins. `argv0` is the fallback when the executable's own path
    // cannot be read.
    static std::string Discover(const std::string& argv0);
    // A folder with the levels/ and data/ an asset root holds.
    static bool LooksLikeAssets(const std::string& dir);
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
