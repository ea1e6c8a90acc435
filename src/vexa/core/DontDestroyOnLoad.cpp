/*
 * Clears the parent first, then asks the engine to keep the object.
 */
#include "vexa/core/DontDestroyOnLoad.h"

#include "engine/GameObject.h"

namespace Vexa {

void DontDestroyOnLoad::Awake() {
    GetGameObject()->SetParent(nullptr);
    engine::DontDestroyOnLoad(GetGameObject());
}

}  // namespace Vexa
