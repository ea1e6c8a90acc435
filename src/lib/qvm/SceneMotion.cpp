/*
 * Moves objects from the public fields of each component; the spins are scaled by elapsed time, so
 * their speed does not depend on the step rate.
 */
#include "lib/qvm/SceneMotion.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace lib::qvm {

void AutoRound::Update() {
    engine::Vector3 d = velocity * (speed * engine::Time::DeltaTime());
    engine::Transform* t = GetTransform();
    if (isRound) t->Rotate(d);
    if (isRotate) t->SetEulerAngles(t->EulerAngles() + d);
}

void Rotater::FixedUpdate() {
    if (!canRotate) return;
    // One turn per second at a 0.02 s step is 7.2 degrees.
    GetTransform()->Rotate({0, 0, rps * 360.0f * engine::Time::FixedDeltaTime()});
}

void FollowTransform::Update() {
    engine::Transform* target = following.Get();
    if (!target) {
        // With its target gone, the follower switches itself off and keeps its last position.
        SetEnabled(false);
        return;
    }
    GetTransform()->SetPosition(target->Position());
}

void StayInAngle::Update() {
    GetTransform()->SetEulerAngles(eulerAngle);
}

void DisableRendererOnStart::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

}  // namespace lib::qvm
