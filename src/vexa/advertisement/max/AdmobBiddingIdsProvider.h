#pragma once
// The bidding placements of the listed ad networks, from the remote value
// "id_Admob_Bidding" ("|"-separated; spaces are dropped). Re-read on every use
// so it follows the remote value as soon as the game's reader answers it.
#include <optional>
#include <string>
#include <vector>

#include "vexa/core/HookInterfaces.h"

namespace Vexa::Advertisement::Max {

class AdmobBiddingIdsProvider : public IAdmobBiddingIdsProvider {
public:
    static constexpr const char* KEY_ADMOB_BIDDING_IDS = "id_Admob_Bidding";

    // Empty when there is no list.
    std::vector<std::string> Ids() override;
    // Ignoring letter case.
    bool ContainsId(const std::string& id) override;
    bool HasList() const { return _admobBiddingIds.has_value(); }

    static std::optional<std::vector<std::string>> Parse(const std::string& value);

private:
    void CheckAdmobBiddingIds();
    std::optional<std::vector<std::string>> _admobBiddingIds;
};

}  // namespace Vexa::Advertisement::Max
