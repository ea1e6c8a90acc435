/*
 * Reads one remote switch into a flag from a coroutine; CanCompare stays false until that has
 * finished.
 */
#include "vexa/advertisement/max/CompareWithInterWhenShowRewardedPermission.h"

#include <string>

#include "vexa/core/RemoteConfigUtility.h"
#include "vexa/core/VexaGo.h"

namespace Vexa::Advertisement::Max {

namespace {
engine::Routine ReadSwitch(std::weak_ptr<int> alive, bool* canCompare) {
    co_await RemoteConfigUtility::WaitForRemoteConfig();
    // canCompare points into the owner, which may have been destroyed during the wait, so this
    // test must precede the write.
    if (alive.expired()) co_return;
    *canCompare = RemoteConfigUtility::GetRemoteConfigData(CompareWithInterWhenShowRewardedPermission::RemoteConfigKey,
                                                           "0") == "1";
}
}  // namespace

void CompareWithInterWhenShowRewardedPermission::Init() {
    VexaGo::SStartCoroutine(ReadSwitch(alive, &canCompare));
}

}  // namespace Vexa::Advertisement::Max
