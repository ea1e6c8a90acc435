#pragma once
// The tappable board pieces (bars and screws), as the tap hit test sees them.
namespace engine {
class GameObject;
}

namespace nGame::nGameComponent {

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnClick() = 0;
    virtual engine::GameObject* GetGameObject() const = 0;
    // The layer order the hit test compares.
    virtual int GetGameLayer() = 0;
};

}  // namespace nGame::nGameComponent
