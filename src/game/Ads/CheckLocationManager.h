#pragma once
// The device-country flags the analytics and the SDK read. The IP lookup that
// sets them answers after the first scene has loaded; until then the code is
// empty and the device counts as outside China.
#include <string>

namespace Ads {

class CheckLocationManager {
public:
    // Lower-case two-letter country code; empty until the lookup has answered.
    static inline std::string LocationCode;
    // True once the lookup found the device in China: game analytics stop then.
    static inline bool IsLocationChina = false;
};

}  // namespace Ads
