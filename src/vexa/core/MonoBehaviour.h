#pragma once
// A component of the SDK set up with one value after creation. Nothing derives from it yet.
#include "engine/Component.h"

namespace Vexa {

template <typename T>
class MonoBehaviour : public engine::Component {
public:
    virtual void Init(T value) = 0;
};

}  // namespace Vexa
