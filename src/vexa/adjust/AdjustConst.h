#pragma once
// Shared constants of the attribution wrapper.
namespace Vexa {

struct AdjustConst {
    static constexpr const char* DEBUG_TAG = "Adjust";
};

}  // namespace Vexa
