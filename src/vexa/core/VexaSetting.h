#pragma once
// The SDK's own settings asset: the log level of Debugger.
#include <nlohmann/json_fwd.hpp>

#include "vexa/core/Debugger.h"
#include "vexa/core/ScriptableSetting.h"

namespace Vexa {

class VexaSetting : public ScriptableSetting<VexaSetting> {
public:
    ELogLevel logLevel = ELogLevel::Info;

    ELogLevel LogLevel() const { return logLevel; }
    // "logLevel" as the level's number (0 to 3) or its name ("Info").
    void FromJson(const nlohmann::json& j);
};

}  // namespace Vexa

VEXA_TYPE_NAME(Vexa::VexaSetting, "Vexa", "VexaSetting")
