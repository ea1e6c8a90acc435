/*
 * Every late update measures the strip's active children, compares their total width with the room
 * its parent leaves, and scales the strip to fit.
 */
#include "game/nUI/nHome/LevelStripFit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutGroup.h"

namespace nUI::nHome {

void LevelStripFit::LateUpdate() {
    engine::Transform* t = GetTransform();
    auto* parent = t->Parent() ? t->Parent()->GetGameObject()->GetRectTransform() : nullptr;
    if (!parent) return;
    const auto* layout = GetGameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    float content = 0;
    int shown = 0;
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->GetGameObject();
        if (!child->ActiveSelf() || !child->GetRectTransform()) continue;
        // sizeDelta leaves out the strip's own scale, so an earlier shrink does not feed back into
        // this sum.
        content += child->GetRectTransform()->sizeDelta.x;
        ++shown;
    }
    if (shown > 1 && layout) content += layout->spacing * static_cast<float>(shown - 1);
    const float room = parent->Size().x - 2 * sideReserve;
    // Five nodes of 200 with spacing 20 make 1080; a room of 864 gives 0.8. An empty strip or no
    // room gives 1.
    const float scale = content > 0 && room > 0 ? std::min(1.0f, room / content) : 1.0f;
    if (t->LocalScale().x != scale) t->SetLocalScale({scale, scale, 1});
}

}  // namespace nUI::nHome
