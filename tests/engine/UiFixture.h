#pragma once
// A runtime with a default 1080 x 1920 screen and helpers to build canvases
// and widgets at known screen positions, and to tap and drag on them.
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"

namespace testsupport {

class UiFixture : public EngineFixture {
protected:
    // A root canvas scaled to match width (0) or height (1).
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0, float match = 0) {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = order;
        engine::Canvas::ForceUpdateCanvases();
        return canvas;
    }

    // A rect centred on the parent at `center` (offset from the parent's centre), of `size`.
    engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                                 engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        auto* rt = go->GetRectTransform();
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return go;
    }

    template <typename T>
    T* MakeWidget(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                  engine::Vector2 size = {100, 100}) {
        return MakeRect(name, parent, center, size)->AddComponent<T>();
    }

    // Screen position of a canvas offset from the screen centre (default screen, scale 1).
    static engine::Vector2 AtCenterOffset(engine::Vector2 offset) {
        return {engine::Screen::Width() / 2.0f + offset.x, engine::Screen::Height() / 2.0f + offset.y};
    }

    void Tap(engine::Vector2 screen, int pointer = 0) {
        engine::EventSystem::PointerDown(pointer, screen);
        engine::EventSystem::PointerUp(pointer, screen);
        engine::EventSystem::ProcessPending();
    }

    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10, bool release = true) {
        engine::EventSystem::PointerDown(0, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            engine::EventSystem::PointerMove(0, engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            Step();
        }
        if (release) {
            engine::EventSystem::PointerUp(0, to);
            Step();
        }
    }
};

}  // namespace testsupport
