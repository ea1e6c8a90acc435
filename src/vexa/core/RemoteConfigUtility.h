#pragma once
// The SDK's access to the game's remote configuration reader, with defaults
// for when the game has registered none.
#include <string>

#include "engine/Routine.h"

namespace Vexa {

class RemoteConfigUtility {
public:
    static constexpr const char* NOT_EXIST_MESSAGE =
        "RemoteConfig is not exist, please check if you have implemented IRemoteConfig.";
    static constexpr double FETCH_TIMEOUT_SECONDS = 20.0;

    static bool Exist();
    // The reader's value, or `defaultValue` (with an error line) when there is no reader.
    static std::string GetRemoteConfigData(const std::string& key, const std::string& defaultValue = {});
    // Ends once the reader reports fetched data, or after 20 s of real time
    // (checked once a second); callers then go on with whatever the reader gives.
    // Run it on the SDK root: VexaGo::Instance()->StartCoroutine(...).
    static engine::Routine WaitForRemoteConfig();
};

}  // namespace Vexa
