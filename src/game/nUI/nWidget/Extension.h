#pragma once
// Tween helpers for the game's own widgets.
#include "engine/Tween.h"

namespace engine {
class Image;
}

namespace nUI::nWidget {

class Extension {
public:
    // The fill of a sliced filled image (an Image of type Filled keeping its
    // borders) to endValue, clamped to 0..1; the image is the tween's target.
    static engine::Tween DOFillAmount(engine::Image* target, float endValue, float duration);
};

}  // namespace nUI::nWidget
