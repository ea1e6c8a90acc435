#pragma once
// The ad unit panel of the SDK debugger: every interstitial and rewarded unit
// of the running provider with its live state and eCPM; a tap on a row loads
// or shows that unit. A new panel is made for every Show.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "vexa/advertisement/max/AdUnit.h"

namespace Vexa::Advertisement::Max {

class AdUnitVisualizer : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Label> txtId;
    engine::Ref<engine::Label> txtState;
    engine::Ref<engine::Label> txtRevenue;

    void SetAdUnit(AdUnit* unit);
    AdUnit* Unit() const { return adUnit; }
    static engine::Color StateColor(EAdUnitState state);
    // "$" and two decimals; empty for an eCPM of 0.
    static std::string RevenueText(double ecpm);

    void OnPointerClick(engine::PointerEventData& e) override;
    void Tap();

protected:
    void Update() override;

private:
    AdUnit* adUnit = nullptr;  // owned by the provider, which lives for the run
    engine::Color textColor;
};

class PanelAdMaxDebugger : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "PanelAdMaxDebugger";
    static void Show();

    std::string adUnitVisualizerPrefab = "AdUnitVisualizer";
    engine::Ref<engine::GameObject> interstitialContainer;
    engine::Ref<engine::GameObject> rewardedContainer;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnShowInterstitial;
    engine::Ref<engine::Button> btnShowRewarded;

protected:
    void Start() override;
};

}  // namespace Vexa::Advertisement::Max
