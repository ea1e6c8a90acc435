#pragma once
// What a bar asks of the screws that pin it: the screw component implements
// it, and tests can pin bars with a stand-in of their own.
namespace engine {
class Component;
}

namespace nGame::nGameComponent {

class Bar;
class BarHole;

class IBarPin {
public:
    virtual ~IBarPin() = default;
    virtual engine::Component* GetPinComponent() = 0;
    // Still pinning its bar (the screw's state is InBar).
    virtual bool IsInBar() const = 0;
    virtual float GetScale() const = 0;
    virtual void SetBar(Bar* bar) = 0;
    // The hole this screw now pins.
    virtual void AnchorToBarHole(BarHole* hole) = 0;
};

}  // namespace nGame::nGameComponent
