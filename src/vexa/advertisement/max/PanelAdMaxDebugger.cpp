/*
 * Builds a debug panel with one row per ad unit and lets a tap drive that unit. Start wires the
 * buttons and fills the two containers from the global debugger providers, handing each row its
 * unit. From then on a row polls its unit in Update, so state changes need no callback.
 */
#include "vexa/advertisement/max/PanelAdMaxDebugger.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "vexa/advertisement/max/AdProviderHooks.h"
#include "vexa/core/IAdService.h"

namespace Vexa::Advertisement::Max {

engine::Color AdUnitVisualizer::StateColor(EAdUnitState state) {
    switch (state) {
        case EAdUnitState::Loading:
            return {1, 0.9215686f, 0.01568628f, 1};
        case EAdUnitState::Loaded:
            return {0, 1, 0, 1};
        case EAdUnitState::LoadFailed:
            return {1, 0, 0, 1};
        case EAdUnitState::Displayed:
            return {0, 1, 1, 1};
        default:
            return {1, 1, 1, 1};
    }
}

// An eCPM of 1.5 reads "$1.50"; a tiny nonzero one such as 0.001 still reads "$0.00".
std::string AdUnitVisualizer::RevenueText(double ecpm) {
    if (ecpm == 0.0) return "";
    return fmt::format("${:.2f}", ecpm);
}

void AdUnitVisualizer::SetAdUnit(AdUnit* unit) {
    adUnit = unit;
    // The id label is written only here, so txtId must be set before the unit is handed over.
    if (unit && txtId) txtId->SetText(unit->Identifier() + "\n" + unit->AdId());
}

void AdUnitVisualizer::Update() {
    if (!adUnit) return;
    textColor = StateColor(adUnit->State());
    if (txtState) {
        txtState->SetText(ToString(adUnit->State()));
        const engine::Color& c = txtState->color;
        // Compared with the label's own color, so it is assigned only on a difference, and a
        // change made elsewhere is undone on the next update.
        if (c.r != textColor.r || c.g != textColor.g || c.b != textColor.b || c.a != textColor.a)
            txtState->color = textColor;
    }
    if (txtRevenue) txtRevenue->SetText(RevenueText(adUnit->Ecpm()));
}

void AdUnitVisualizer::OnPointerClick(engine::PointerEventData&) {
    Tap();
}

void AdUnitVisualizer::Tap() {
    if (!adUnit) return;
    switch (adUnit->State()) {
        case EAdUnitState::None:
        case EAdUnitState::LoadFailed:
            // Empty callbacks: the row learns the outcome from the unit's state.
            adUnit->Load(nullptr, nullptr);
            break;
        case EAdUnitState::Loaded:
            adUnit->Show();
            break;
        // A unit in another state, such as Loading or Displayed, ignores the tap.
        default:
            break;
    }
}

void PanelAdMaxDebugger::Show() {
    if (engine::Templates::Has(TEMPLATE)) engine::Templates::Instantiate(TEMPLATE);
}

void PanelAdMaxDebugger::Start() {
    // The close handler captures this reference instead of the component, and tests it before
    // destroying the panel.
    engine::Ref<engine::GameObject> self(GetGameObject());
    if (btnClose)
        btnClose->onClick.AddListener([self] {
            if (self) engine::Destroy(self.Get());
        });
    if (btnShowInterstitial)
        btnShowInterstitial->onClick.AddListener([] {
            if (IAdService* s = IAdService::Global())
                s->ShowInterstitial("visualier", [] { engine::Log::Info("Interstitial closed"); });
        });
    if (btnShowRewarded)
        btnShowRewarded->onClick.AddListener([] {
            if (IAdService* s = IAdService::Global())
                s->ShowRewardedVideo("visualier", [] { engine::Log::Info("Rewarded"); });
        });
    auto fill = [this](std::vector<AdUnit*> units, engine::GameObject* container) {
        for (AdUnit* unit : units) {
            engine::GameObject* row = engine::Templates::Instantiate(adUnitVisualizerPrefab, container);
            // A missing row template skips the unit instead of stopping the fill.
            if (!row) continue;
            if (auto* v = row->GetComponent<AdUnitVisualizer>()) v->SetAdUnit(unit);
            // Moving each new row to the end keeps the rows in the order of Ids.
            row->GetTransform()->SetAsLastSibling();
        }
    };
    // Without a registered provider the container simply stays empty.
    if (auto* p = IDebuggerInterstitialProvider::Global()) fill(p->Ids(), interstitialContainer.Get());
    if (auto* p = IDebuggerRewardProvider::Global()) fill(p->Ids(), rewardedContainer.Get());
}

}  // namespace Vexa::Advertisement::Max
