#pragma once
// Small components that move their own object every frame: a steady spin
// (AutoRound), a spin at turns per second on the physics step (Rotater),
// following another object (FollowTransform) and holding a world rotation
// (StayInAngle).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace lib::qvm {

class AutoRound : public engine::Component {
public:
    bool isRound = false;   // spin about the local axes
    bool isRotate = false;  // add to the world angles
    float speed = 0;
    engine::Vector3 velocity{0, -1, 0};

protected:
    void Update() override;
};

class Rotater : public engine::Component {
public:
    float rps = 1;
    bool canRotate = false;

    void StartRotate() { canRotate = true; }
    void StopRotate() { canRotate = false; }
    void SetSpeed(float value) { rps = value; }

protected:
    void FixedUpdate() override;
};

class FollowTransform : public engine::Component {
public:
    engine::Ref<engine::Transform> following;

protected:
    void Update() override;
};

class StayInAngle : public engine::Component {
public:
    engine::Vector3 eulerAngle;

protected:
    void Update() override;
};

// Switches off the renderer on its object once, before the first frame.
class DisableRendererOnStart : public engine::Component {
protected:
    void Start() override;
};

}  // namespace lib::qvm
