/*
 * Builds tweens from settings stored on components and keeps one handle per component. Start, Play
 * and Restart lead to CreateTween, which asks the subclass's Build() for a bare value tween and
 * then applies the shared settings. The ById calls gather matching components first and then act
 * on each. The Build() overrides differ only in the property they read and write.
 */
#include "engine/TweenComponent.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

void TweenEvent::Invoke() const {
    // A copy: a listener may rewire the event.
    auto copy = listeners;
    // Empty functions are skipped, and listeners added during the call wait for the next Invoke.
    // An exception ends the loop, leaving later listeners uncalled.
    for (auto& fn : copy)
        if (fn) fn();
}

void TweenComponent::Start() {
    if (autoGenerate) CreateTween(false, autoPlay);
}

void TweenComponent::CreateTween(bool regenerateIfExists, bool andPlay) {
    // An inactive component leaves even an existing tween as it is.
    if (!isActive) return;
    if (tween.IsActive() && !regenerateIfExists) {
        if (andPlay) tween.Play();
        return;
    }
    tween.Kill();
    tween = Build();
    // Build() returns an empty handle when the object lacks what it needs, such as a
    // RectTransform.
    if (!tween.IsActive()) return;
    // The callback holds a Ref and checks Get() instead of relying on a raw this.
    Ref<TweenComponent> self(this);
    // These must come before the first step, since delay, loops and relative are ignored once the
    // tween has started.
    tween.SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetEase(ease)
        .SetAutoKill(autoKill)
        .SetIndependentUpdate(isIndependentUpdate)
        .SetRelative(isRelative)
        .SetId(id)
        .OnComplete([self] {
            if (TweenComponent* c = self.Get()) c->onComplete.Invoke();
        });
    // A new core has its playing flag set, so building without playing needs an explicit pause.
    if (!andPlay) tween.Pause();
}

// After an auto-kill this builds a fresh tween. With auto-kill off, a finished tween is still
// active, so Play does nothing and Restart is needed.
void TweenComponent::Play() {
    if (!tween.IsActive()) CreateTween(false, true);
    tween.Play();
}

void TweenComponent::Restart(bool includeDelay) {
    if (!tween.IsActive()) CreateTween(false, true);
    tween.Restart(includeDelay);
}

std::vector<TweenComponent*> TweenComponent::Collect(GameObject* root, const std::string& id, bool includeChildren) {
    std::vector<TweenComponent*> found;
    if (!root) return found;
    auto all =
        includeChildren ? root->GetComponentsInChildren<TweenComponent>(true) : root->GetComponents<TweenComponent>();
    for (TweenComponent* c : all)
        if (c->id == id) found.push_back(c);
    return found;
}

int TweenComponent::PlayById(GameObject* root, const std::string& id, bool includeChildren) {
    auto found = Collect(root, id, includeChildren);
    for (TweenComponent* c : found)
        c->Play();
    // Counts matching components, including those whose isActive is false and which built nothing.
    return static_cast<int>(found.size());
}

int TweenComponent::RestartById(GameObject* root, const std::string& id, bool includeChildren) {
    auto found = Collect(root, id, includeChildren);
    for (TweenComponent* c : found)
        c->Restart();
    return static_cast<int>(found.size());
}

namespace {

// T is named by the callers because lambdas can't be deduced as std::function. Without useFrom,
// `from` is ignored.
template <typename T>
Tween Make(std::function<T()> get, std::function<void(T)> set, bool useFrom, T from, T to, float duration,
           const Object* target) {
    return useFrom ? Tweens::FromTo<T>(std::move(get), std::move(set), from, to, duration, target)
                   : Tweens::To<T>(std::move(get), std::move(set), to, duration, target);
}

}  // namespace

// The lambdas keep a raw transform pointer, so the transform is also passed as the target: the
// core checks its target before each write.
Tween TweenMove::Build() {
    Transform* t = GetTransform();
    if (local)
        return Make<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, useFrom,
                             from, to, duration, t);
    return Make<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, useFrom, from, to,
                         duration, t);
}

Tween TweenAnchorPos::Build() {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt) return {};
    // Written straight to the field, so no Touch() and no revision bump happen here.
    return Make<Vector2>([rt] { return rt->anchoredPosition; }, [rt](Vector2 v) { rt->anchoredPosition = v; }, useFrom,
                         from, to, duration, rt);
}

Tween TweenScale::Build() {
    Transform* t = GetTransform();
    return Make<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, useFrom, from, to,
                         duration, t);
}

Tween TweenRotate::Build() {
    Transform* t = GetTransform();
    // `mode` matters only on this path.
    if (!useFrom) return Tweens::LocalRotate(t, to, duration, mode);
    // Both ends given: the angles run straight between them.
    return Tweens::FromTo<Vector3>([t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                                   from, to, duration, t);
}

Tween TweenSize::Build() {
    // As in TweenAnchorPos, a plain Transform gives an empty handle and no tween.
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt) return {};
    return Make<Vector2>([rt] { return rt->sizeDelta; }, [rt](Vector2 v) { rt->sizeDelta = v; }, useFrom, from, to,
                         duration, rt);
}

}  // namespace engine
