#pragma once
// Sorts the player into an audience by the install's attribution campaign: an
// ads player, an in-app buyer, or a blended player inside or outside the blended
// window. The audience is saved (UserType, StrUserType), set as the analytics
// user property "audience" and re-chooses the monetization profile when it
// changed. A campaign from a hard-core network also marks the player hard-core.
#include <optional>

#include "platform/Attribution.h"

namespace Ads {

class CampaignSegmentation {
public:
    // One segmentation on one attribution answer (nothing: the install has none).
    // `isCheckedAdjust` is set once a delivered answer has been segmented.
    static void Apply(const std::optional<platform::AttributionInfo>& info, bool& isCheckedAdjust);
    // Case-blind substring test; an empty campaign contains nothing.
    static bool CampaignContains(const std::string& campaign, const std::string& part);
};

}  // namespace Ads
