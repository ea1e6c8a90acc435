/*
 * Closes the gaps left by hidden rows by recomputing the window's height and each child's position
 * from a snapshot. The first Apply takes that snapshot and later calls only read it, so repeated
 * calls do not add up their shifts. The children must therefore stand at their built positions
 * before the first call, and one added afterwards is not moved.
 */
#include "game/nUI/nPopup/WindowBands.h"

#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace nUI::nPopup {

void WindowBands::Add(std::vector<engine::Ref<engine::GameObject>> objects, float height) {
    bands.push_back({std::move(objects), height});
}

void WindowBands::ApplyTo(engine::GameObject* window) {
    if (window)
        if (auto* bands = window->GetComponent<WindowBands>()) bands->Apply();
}

void WindowBands::Apply() {
    engine::RectTransform* window = GetGameObject()->GetRectTransform();
    if (!window) return;
    engine::Transform* t = GetTransform();
    if (!captured) {
        captured = true;
        fullHeight = window->sizeDelta.y;
        for (int i = 0; i < t->ChildCount(); ++i)
            if (engine::GameObject* child = t->GetChild(i)->GetGameObject(); child->GetRectTransform())
                built.emplace_back(child, child->GetRectTransform()->anchoredPosition);
    }
    // An object missing from the snapshot, such as one nested deeper than a direct child, takes
    // the fallback height.
    auto builtY = [&](engine::GameObject* go, float fallback) {
        for (const auto& [object, at] : built)
            if (object.Get() == go) return at.y;
        return fallback;
    };
    // Each hidden band, at the height its first object was built.
    std::vector<std::pair<float, float>> hidden;  // (y, height)
    float removed = 0;
    for (const Band& band : bands) {
        bool shown = false;
        engine::GameObject* first = nullptr;
        for (const auto& object : band.objects) {
            if (!object) continue;
            if (!first) first = object.Get();
            shown = shown || object->ActiveSelf();
        }
        if (shown || !first) continue;
        hidden.emplace_back(builtY(first, 0), band.height);
        removed += band.height;
    }
    // With a full height of 1000 and a band of 200 hidden at y = 100, the window becomes 800; a
    // child at 300 goes to 200, and one at -100 goes to -100 - 100 + 200 = 0.
    window->sizeDelta.y = fullHeight - removed;
    // The window's top comes down by half of what went; a child moves up again by every band
    // hidden above it.
    for (const auto& [object, at] : built) {
        if (!object) continue;
        float y = at.y - removed / 2;
        for (const auto& [bandY, height] : hidden)
            if (bandY > at.y) y += height;
        object->GetRectTransform()->anchoredPosition = {at.x, y};
    }
}

}  // namespace nUI::nPopup
