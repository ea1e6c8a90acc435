#pragma once
// Board components that carry authored values and do nothing in play: the saw
// piece's pointer setup (SawController), the bomb's old animation-event holder
// (ScrewBombEvent), the sliced-sprite size of a bar design (BarSliced) and the
// screw's editor helper (ScrewHelper). Level objects may still carry them.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

namespace nGame::nGameComponent {

class SawController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> uiElement;
    engine::Ref<engine::Camera> uiCamera;
    float rayDistance = 1000;
    engine::Vector3 startPos;
};

class ScrewBombEvent : public engine::Component {};

class BarSliced : public engine::Component {
public:
    float widthSliced = 3;
    float heightSliced = 1.5f;
    engine::Vector3 rotation;  // Euler angles, degrees
};

class ScrewHelper : public engine::Component {};

}  // namespace nGame::nGameComponent
