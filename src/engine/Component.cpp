/*
 * Links a behaviour to its object and to the Runtime, which does the work for enabling and
 * routines. GameObject::Attach sets gameObject, so apart from DebugName the methods that follow
 * that pointer must not run earlier, for instance in a constructor.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

Transform* Component::GetTransform() const {
    return gameObject->GetTransform();
}
const std::string& Component::Name() const {
    return gameObject->Name();
}
std::string Component::DebugName() const {
    return gameObject ? gameObject->Name() : std::string("?");
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the call, so the Runtime sees the new value.
    enabled = value;
    Runtime::Get().ComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Runtime::Get().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Runtime::Get().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    Runtime::Get().StopRoutinesOf(this);
}

}  // namespace engine
