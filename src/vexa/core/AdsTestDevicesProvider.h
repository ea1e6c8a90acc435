#pragma once
// Settings asset: the device ids the ad providers hand to the mediation SDK as
// test devices.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "vexa/core/ScriptableSetting.h"

namespace Vexa {

class AdsTestDevicesProvider : public ScriptableSetting<AdsTestDevicesProvider> {
public:
    std::vector<std::string> testDevices;

    // The asset's list; empty when there is no asset.
    static std::vector<std::string> TestDevices();
    void FromJson(const nlohmann::json& j);
};

}  // namespace Vexa

VEXA_TYPE_NAME(Vexa::AdsTestDevicesProvider, "Vexa", "AdsTestDevicesProvider")
