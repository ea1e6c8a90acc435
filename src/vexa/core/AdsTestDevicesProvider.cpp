/*
 * Loads the device ids from JSON and hands out copies.
 */
#include "vexa/core/AdsTestDevicesProvider.h"

#include <nlohmann/json.hpp>

namespace Vexa {

std::vector<std::string> AdsTestDevicesProvider::TestDevices() {
    AdsTestDevicesProvider* asset = Instance();
    return asset ? asset->testDevices : std::vector<std::string>{};
}

void AdsTestDevicesProvider::FromJson(const nlohmann::json& j) {
    // Without the key the list stays unchanged; a wrongly typed value throws.
    if (auto it = j.find("testDevices"); it != j.end()) testDevices = it->get<std::vector<std::string>>();
}

}  // namespace Vexa
