#pragma once
// The ad layer's panels of the SDK debugger: the ad service's readiness and
// test actions, and the doors to the ad unit panel and the network's own debugger.
#include "vexa/core/IAdService.h"
#include "vexa/debugger/DebuggerCategory.h"

namespace Vexa::Advertisement::Max {

class AdServiceDebugger : public IDebuggerCategory {
public:
    std::string Name() override { return "AdService"; }
    std::vector<DebuggerButton> Buttons() override;
    std::vector<DebuggerField> Fields() override;

private:
    // Read anew on every use; the lookup logs when there is none.
    static IAdService* AdService();
};

class AdMaxDebugger : public DebuggerCategoryT<AdMaxDebugger> {
public:
    std::vector<DebuggerButton> Buttons() override;
    std::vector<DebuggerField> Fields() override { return fields; }

private:
    std::vector<DebuggerField> fields;  // never set
};

}  // namespace Vexa::Advertisement::Max

VEXA_TYPE_NAME(Vexa::Advertisement::Max::AdMaxDebugger, "Vexa.Advertisement.Max", "AdMaxDebugger")
