/*
 * Pins a bar to the world through a hinge on the bar's own object. SetBar links the hole to its
 * bar and adds the hinge disabled; Anchor switches it on and tells the screw, and UnAnchor
 * switches it off and forgets the screw, keeping the hinge for the next pin.
 */
#include "game/nGame/nGameComponent/BarHole.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/IBarPin.h"

namespace nGame::nGameComponent {

using namespace engine;

BarHole* BarHole::Create(GameObject* parent) {
    // Built as its template builds it, without the look-up by name a bar's every hole would pay.
    ConstructionScope scope;
    return GameObject::Create("BarHole", parent)->AddComponent<BarHole>();
}

void BarHole::RegisterTemplate() {
    if (Templates::Has(TEMPLATE)) return;
    Templates::Register(TEMPLATE, [](GameObject* parent) { return Create(parent)->GetGameObject(); });
}

IBarPin* BarHole::AnchorScrew() const {
    return dynamic_cast<IBarPin*>(anchorScrew.Get());
}

void BarHole::CreateJoint() {
    Bar* bar = parentBar.Get();
    if (!bar) return;
    GameObject* barObject = bar->GetGameObject();
    HingeJoint2D* hinge = nullptr;
    {
        // Held back so that the joint is created disabled, never made and dropped.
        ConstructionScope scope;
        hinge = barObject->AddComponent<HingeJoint2D>();
        hinge->SetEnabled(false);
    }
    // The anchor is stored in the bar's local space, so the hole must already stand at its final
    // position when SetBar is called.
    Vector3 local = barObject->GetTransform()->InverseTransformPoint(GetTransform()->Position());
    hinge->SetAnchor({local.x, local.y});
    hinge->SetConnectedBody(nullptr);
    hinge->SetAutoConfigureConnectedAnchor(true);
    joint = hinge;
}

// Call once per hole: each call adds another hinge, and joint refers only to the newest.
void BarHole::SetBar(Bar* bar) {
    parentBar = bar;
    CreateJoint();
}

void BarHole::Anchor(IBarPin* screw) {
    anchorScrew = screw ? screw->GetPinComponent() : nullptr;
    if (HingeJoint2D* j = joint.Get()) {
        j->SetConnectedBody(nullptr);
        j->SetEnabled(true);
    }
    // Set before the screw is told, so that AnchorToBarHole already finds IsAnchoring() true.
    isAnchoring = true;
    if (screw) screw->AnchorToBarHole(this);
}

void BarHole::UnAnchor() {
    if (HingeJoint2D* j = joint.Get()) {
        j->SetEnabled(false);
        j->SetConnectedBody(nullptr);
    }
    anchorScrew = nullptr;
    isAnchoring = false;
}

}  // namespace nGame::nGameComponent
