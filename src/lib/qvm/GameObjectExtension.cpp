/*
 * Searches through the object's Transform and returns null both for a null object and when nothing
 * matches.
 */
#include "lib/qvm/GameObjectExtension.h"

namespace lib::qvm {

engine::GameObject* GameObjectExtension::GetChildWithName(const engine::GameObject* obj, const std::string& name) {
    if (!obj) return nullptr;
    engine::Transform* t = obj->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace lib::qvm
