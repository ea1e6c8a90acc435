#pragma once
// Keeps room at the bottom of the home screen for the banner ad unless ads
// were removed: the banner's placeholder shows while a banner can come, and
// the listed rectangles take this area's height so the content above clears it.
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace nUI::nHome {

class BannerSafeArea : public engine::Component {
public:
    engine::Ref<engine::GameObject> adsBannerArea;
    // The area's height while the placeholder shows; it shrinks to nothing without it.
    float bannerHeight = 150;
    std::vector<engine::Ref<engine::RectTransform>> updateContents;

    // True unless the plain preference "Ads_Enable" holds a value other than 0 (ads removed).
    static bool IsHavingBanner();
    void UpdatePosition(bool isHaveAds);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ResizeContents();
};

}  // namespace nUI::nHome
