#pragma once
// One slot a screw can rest in: a plain holding slot, or (HoleSlotBox) a
// shaped slot of a colour box. The slot counts as taken from the moment a
// screw is put in, before it has travelled.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nGame::nGameComponent {

class Screw;

class HoleSlot : public engine::Component {
public:
    inline static const std::string TEMPLATE = "GameplayComponents/HoleSlot";

    engine::Ref<Screw> screw;
    bool IsAnimating = false;
    engine::Ref<engine::SpriteRenderer> _renderer;
    std::vector<std::function<void()>> onScrewMoveDone;

    bool IsEmpty() const;
    void PlugScrew(Screw* s);
    void UnplugScrew() { screw = nullptr; }
    void OnScrewMoveDone();

    static void RegisterTemplate();
};

}  // namespace nGame::nGameComponent
