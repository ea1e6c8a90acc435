/*
 * Enabling the area reads the ads preference, switches the placeholder to match and, if any
 * rectangles are listed, starts a coroutine that sizes the area and passes its height on to them.
 */
#include "game/nUI/nHome/BannerSafeArea.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/Ads/AdsManager.h"

namespace nUI::nHome {

bool BannerSafeArea::IsHavingBanner() {
    return engine::PlayerPrefs::GetInt(Ads::AdsManager::ADS_ENABLE_KEY, 0) == 0;
}

void BannerSafeArea::Awake() {
    if (!adsBannerArea && GetTransform()->ChildCount() > 0)
        adsBannerArea = GetTransform()->GetChild(0)->GetGameObject();
}

void BannerSafeArea::OnEnable() {
    UpdatePosition(IsHavingBanner());
}

void BannerSafeArea::UpdatePosition(bool isHaveAds) {
    if (adsBannerArea) adsBannerArea->SetActive(isHaveAds);
    if (!updateContents.empty()) StartCoroutine(ResizeContents());
}

engine::Routine BannerSafeArea::ResizeContents() {
    // The resize waits a frame and then reads the placeholder's state afresh, so the latest switch
    // counts.
    co_await engine::NextFrame{};
    engine::RectTransform* own = GetGameObject()->GetRectTransform();
    // A missing placeholder counts as hidden and gives height 0.
    const bool shown = adsBannerArea && adsBannerArea->ActiveSelf();
    own->SetSize({own->Size().x, shown ? bannerHeight : 0.0f});
    const float height = own->Size().y;
    for (auto& rect : updateContents)
        if (engine::RectTransform* r = rect.Get()) r->SetSize({r->Size().x, height});
}

}  // namespace nUI::nHome
