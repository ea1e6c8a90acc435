/*
 * Tracks enabled canvases in a registry and lays out the root ones. ForceUpdateCanvases takes each
 * root through a fixed order: fit to the screen, apply safe areas, rebuild the layout, so that
 * each step works from the rectangles set before it. The walks up the parents count enabled
 * canvases only, so a disabled one is passed over as if absent.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiSystems.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}

// Parents are applied before their children, and an inactive object ends its whole branch.
void ApplySafeAreas(Transform* t) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    if (auto* s = detail::FindKind<SafeArea>(go, detail::KIND_SAFE_AREA); s && s->IsEnabled()) s->Apply();
    for (Transform* c : t->Children())
        ApplySafeAreas(c);
}
}  // namespace

namespace detail {
void ResetCanvasRegistry() {
    Registry().clear();
}
}  // namespace detail

float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
    // FitToScreen divides by the result, so a factor of zero or less becomes 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space treats doubling and halving as equal and opposite: ratios of 2 and 0.5
    // with a match of 0.5 give 1, where a plain average would give 1.25.
    float logW = std::log2(screenWidth / referenceResolution.x);
    float logH = std::log2(screenHeight / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::pow(2.0f, logW + (logH - logW) * m);
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent())
        if (auto* c = detail::FindKind<Canvas>(g, detail::KIND_CANVAS); c && c->IsEnabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first match, so the outermost enabled canvas
    // wins.
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent())
        if (auto* c = detail::FindKind<Canvas>(g, detail::KIND_CANVAS); c && c->IsEnabled()) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    // A canvas that starts no batch takes the order of its nearest enabled ancestor, which may in
    // turn defer to its own.
    if (StartsBatch()) return sortingOrder;
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent())
        if (auto* c = detail::FindKind<Canvas>(g, detail::KIND_CANVAS); c && c->IsEnabled())
            return c->EffectiveSortingOrder();
    return sortingOrder;
}

RectTransform* Canvas::Rect() const {
    return GetGameObject()->GetRectTransform();
}

void Canvas::Awake() {
    detail::EnsureUiSystems();
}

void Canvas::OnEnable() {
    Registry().push_back(Ref<Canvas>(this));
    // Fitting here gives a root its screen size at once, not only at the next forced update.
    if (IsRootCanvas()) FitToScreen();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    // Entries whose canvas is gone are swept out along with this one.
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Ref<Canvas>& c) { return !c || c.Get() == this; }), r.end());
}

void Canvas::FitToScreen() {
    RectTransform* rt = Rect();
    if (!rt) return;
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor = scaler && scaler->IsEnabled() ? scaler->ComputeScale(w, h) : 1.0f;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // Size times scale must cover the screen: at 1920 by 1080 and a scale of 2, the canvas is 960
    // by 540 units.
    rt->sizeDelta = {w / scaleFactor, h / scaleFactor};
    rt->anchoredPosition = {w / 2, h / 2};
    rt->SetLocalScale({scaleFactor, scaleFactor, 1});
    rt->SetLocalEulerAngles({0, 0, 0});
}

// Returns a separate list, so a canvas enabled or disabled during an update can change the
// registry without disturbing the caller's loop.
std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (auto& ref : Registry())
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases()) {
        c->FitToScreen();
        ApplySafeAreas(c->GetTransform());
        if (RectTransform* rt = c->Rect()) LayoutRebuilder::RebuildTree(rt);
    }
}

}  // namespace engine
