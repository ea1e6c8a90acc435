#pragma once
// What both executables do before the first frame: find the data folder,
// read settings.json, open the saved state and start the platform services.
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

// Creates the folder if needed, loads settings.json (writing its defaults at
// the first run), opens the saved state and starts the platform services.
// False, with a message on standard error, when the folder can't be used.
bool OpenDataFolder(const std::string& path);

// Points the asset root at `given` (--assets DIR) or, when it is empty, at the
// folder engine::AssetRoot::Discover finds from the executable. False, with a
// message on standard error prefixed with `program`, when `given` holds no assets.
bool ChooseAssets(const std::string& given, const char* argv0, const char* program);
void CloseDataFolder(const DataFolder& folder);

}  // namespace app
