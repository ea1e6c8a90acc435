/*
 * Combines the settings of the canvas groups that apply to one UI object, through a shared walk
 * from the object itself up to the root. Nothing is cached, so a changed group counts from the
 * next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UiKinds.h"

namespace engine {

namespace {
// Visits the enabled groups from `object` up, stopping after one that ignores its parents.
template <typename F>
void ForEachGroup(const GameObject* object, F&& f) {
    for (const GameObject* g = object; g; g = g->Parent()) {
        bool stop = false;
        for (auto& c : g->Components()) {
            if (!(detail::KindsOf(c.get()) & detail::KIND_CANVAS_GROUP)) continue;
            auto* group = static_cast<const CanvasGroup*>(c.get());
            if (!group->IsEnabled()) continue;
            // A false from the callback ends the whole walk, since one refusing group settles the
            // answer.
            if (!f(*group)) return;
            // Only remembered here, so the object's other groups still count whatever their order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Clamped before multiplying: alphas 0.5 and 2 give 0.5, not 1.
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

}  // namespace engine
