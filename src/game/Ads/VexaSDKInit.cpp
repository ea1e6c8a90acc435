/*
 * Starts the ad service from a coroutine that first skips a frame, then waits for three services
 * in turn; if one is never registered, Init is not called.
 */
#include "game/Ads/VexaSDKInit.h"

#include "vexa/core/HookInterfaces.h"
#include "vexa/core/IAdService.h"

namespace Ads {

void VexaSDKInit::Awake() {
    StartCoroutine(WaitForServices());
}

engine::Routine VexaSDKInit::WaitForServices() {
    co_await engine::NextFrame{};
    while (!Vexa::IFirebaseTracking::Exist())
        co_await engine::NextFrame{};
    while (!Vexa::IAntiCheat::Exist())
        co_await engine::NextFrame{};
    while (!Vexa::IRemoteConfig::Exist())
        co_await engine::NextFrame{};
    if (auto* service = Vexa::IAdService::Global()) service->Init();
}

}  // namespace Ads
