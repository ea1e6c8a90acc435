#pragma once
// Finding a child object by its name or its path below the object ("a/b").
#include <string>

#include "engine/GameObject.h"

namespace lib::qvm {

class GameObjectExtension {
public:
    static engine::GameObject* GetChildWithName(const engine::GameObject* obj, const std::string& name);
};

}  // namespace lib::qvm
