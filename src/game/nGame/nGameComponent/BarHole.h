#pragma once
// One pin hole of a bar: the hinge it adds to the bar's body and the screw
// that pins it. Created by Bar::CreateHole under the bar's hole holder.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/physics/HingeJoint2D.h"

namespace nGame::nGameComponent {

class Bar;
class IBarPin;

class BarHole : public engine::Component {
public:
    inline static const std::string TEMPLATE = "GameplayComponents/BarHole";

    engine::Ref<Bar> parentBar;
    engine::Ref<engine::HingeJoint2D> joint;
    engine::Ref<engine::Component> anchorScrew;  // an IBarPin, or none

    bool IsAnchoring() const { return isAnchoring; }
    IBarPin* AnchorScrew() const;

    // Adds a disabled hinge at this hole to the bar's object, joined to the world.
    void CreateJoint();
    void SetBar(Bar* bar);
    void Anchor(IBarPin* screw);
    void UnAnchor();

    // A new hole object under parent, as the hole template makes it.
    static BarHole* Create(engine::GameObject* parent);
    // Registers the hole template once per process.
    static void RegisterTemplate();

private:
    bool isAnchoring = false;
};

}  // namespace nGame::nGameComponent
