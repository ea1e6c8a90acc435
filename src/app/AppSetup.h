#pragma once
// What both executables do before the first frame: find the assets and the
// data folder (app::GameServices builds the services over it).
#include <cstdint>
#include <string>

namespace app {

struct DataFolder {
    std::string path;
    bool temporary = false;  // made for this run and removed at exit
};

// The window's default data folder: the per-user data path of this game.
std::string DefaultUserDataFolder();
// A fresh folder under the system's temporary folder.
std::string MakeTemporaryDataFolder();

// Points the asset root at `given` (--assets DIR) or, when it is empty, at the
// folder engine::AssetRoot::Discover finds from the executable. False, with a
// message on standard error prefixed with `program`, when `given` holds no assets.
bool ChooseAssets(const std::string& given, const char* argv0, const char* program);

// Seeds every random stream the game draws from: the looks' global one, list shuffles and
// the live events' rules. A bot's --seed uses it; so do shots, so one command gives one PNG.
void SeedRandomStreams(uint32_t seed);

}  // namespace app
