#pragma once
// Colours from HTML-style texts: "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a
// colour name ("red", "teal"...). Anything else is transparent black.
#include <string>

#include "engine/Math.h"

namespace lib::qvm {

class ColorExtension {
public:
    static engine::Color GetColorFromHex(const std::string& code);
};

}  // namespace lib::qvm
