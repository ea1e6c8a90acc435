#pragma once
// Components the editor places on objects and the game never reads: a link
// between two components (FamilyComponent), a marker that keeps an object from
// being picked in the scene view (DisablePicking), and the mesh combiner
// (CombineMeshExample; our 2D engine has no meshes, so it has nothing to merge).
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace lib::qvm {

class FamilyComponent : public engine::Component {
public:
    engine::Ref<engine::Component> sourceComponent;
    bool isLinking = false;
    std::string componentTag;
    engine::Ref<engine::Component> linkComponent;
};

class DisablePicking : public engine::Component {};

class CombineMeshExample : public engine::Component {};

}  // namespace lib::qvm
