/*
 * Polls once a frame until the ad manager exists, then calls its Init, so the two components may
 * start in either order.
 */
#include "game/Ads/GDPRScript.h"

#include "game/Ads/AdsManager.h"

namespace Ads {

void GDPRScript::Start() {
    instance = this;
    StartCoroutine(WaitForAdsManager());
}

void GDPRScript::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

engine::Routine GDPRScript::WaitForAdsManager() {
    while (!AdsManager::Instance())
        co_await engine::NextFrame{};
    AdsManager::Instance()->Init();
}

}  // namespace Ads
