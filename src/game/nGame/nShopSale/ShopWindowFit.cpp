/*
 * Scales and shifts its own object each LateUpdate so that the window fits the parent's height
 * less topReserve, writing only values that changed.
 */
#include "game/nGame/nShopSale/ShopWindowFit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace KRV::Sale {

void ShopWindowFit::LateUpdate() {
    engine::Transform* t = GetTransform();
    auto* parent = t->Parent() ? t->Parent()->GetGameObject()->GetRectTransform() : nullptr;
    engine::GameObject* w = window.Get();
    if (!parent || !w || !w->GetRectTransform()) return;
    const float room = parent->Size().y - topReserve;
    const float height = w->GetRectTransform()->sizeDelta.y;
    if (room <= 0 || height <= 0) return;
    // With a parent 1600 high, a reserve of 160 and a 1760-high window at y -80, scale is 1440 /
    // 1760, about 0.818, and shift about -14.5, which puts the centre at -80.
    const float scale = std::min(1.0f, room / height);
    // Shrunk, the window's centre goes to the middle of the room left for it.
    const float shift = scale < 1.0f ? -topReserve / 2 - scale * w->GetRectTransform()->anchoredPosition.y : 0.0f;
    if (t->LocalScale().x != scale) t->SetLocalScale({scale, scale, 1});
    auto* rect = GetGameObject()->GetRectTransform();
    if (rect && rect->anchoredPosition.y != shift) rect->anchoredPosition = {0, shift};
}

}  // namespace KRV::Sale
