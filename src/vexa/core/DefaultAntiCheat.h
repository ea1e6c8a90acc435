#pragma once
// The SDK's stand-in country flag: nobody is a cheater. It registers itself as
// the global IAntiCheat when created; the game's own check, if created first, wins.
#include "engine/Component.h"
#include "vexa/core/HookInterfaces.h"

namespace Vexa {

class DefaultAntiCheat : public engine::Component, public IAntiCheat {
public:
    bool IsCheater() override { return false; }

protected:
    void Awake() override { IGlobalService<IAntiCheat>::Register(this); }
};

}  // namespace Vexa
