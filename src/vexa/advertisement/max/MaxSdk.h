#pragma once
// The mediation network the ad layer talks to. The app hands it the simulated
// network, tests a scripted one; without one every request answers "not ready"
// and nothing is shown.
#include "platform/AdNetwork.h"
#include "vexa/core/EAdFormat.h"

namespace Vexa::Advertisement::Max {

class MaxSdk {
public:
    // Detaches the ad callbacks from the network set before (which must still
    // be alive), so a test can hand over a fresh network.
    static void SetNetwork(platform::IAdNetwork* network);
    static platform::IAdNetwork* Network();
};

platform::AdFormat ToPlatform(EAdFormat format);

}  // namespace Vexa::Advertisement::Max
