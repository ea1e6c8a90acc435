#pragma once
// Marks its object as a persistent root: detached from its parent when
// created, and kept by every scene load.
#include "engine/Component.h"

namespace Vexa {

class DontDestroyOnLoad : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Vexa
