#pragma once
// The remote switch that lets a rewarded request show the interstitial when
// the interstitial promises more. Read once, after the remote configuration
// wait; exactly "1" turns it on.
#include <memory>

namespace Vexa::Advertisement::Max {

class CompareWithInterWhenShowRewardedPermission {
public:
    static constexpr const char* RemoteConfigKey = "compare_with_inter_when_show_rewarded_permission";

    void Init();
    bool CanCompare() const { return canCompare; }

private:
    bool canCompare = false;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace Vexa::Advertisement::Max
