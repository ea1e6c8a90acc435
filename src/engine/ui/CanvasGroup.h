#pragma once
// Fades and gates a whole UI subtree: its alpha multiplies everything below,
// blocksRaycasts off lets pointers through, interactable off disables the
// widgets below. Groups multiply down the hierarchy until one ignores its parents.
#include "engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
};

}  // namespace engine
