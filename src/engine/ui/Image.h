#pragma once
// A sprite on a canvas: simple (stretched), 9-slice (corners kept, edges and
// centre stretched) or filled (a progress bar cut at fillAmount). A filled
// image that keeps its borders draws as a 9-slice whose middle grows with the
// fill, so rounded caps stay whole at any amount.
#include <string>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Edge widths of a 9-slice sprite, in canvas units.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::string sprite;  // sprite key; empty draws a plain colour rectangle
    Type type = Type::Simple;
    SpriteBorder border;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: left (bottom); 1: right (top)
    bool fillKeepsBorders = false;

    float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1]; anything that is not a number reads as 0.
    void SetFillAmount(float amount);

    // What a filled image draws, in the rect's own space, and the part of the
    // sprite it shows (0..1 on each axis; the whole sprite when borders are kept).
    struct FillGeometry {
        Rect rect;
        Rect uv{0, 0, 1, 1};
        bool visible = true;
    };
    FillGeometry ComputeFill() const;

private:
    float fillAmount = 1.0f;
};

}  // namespace engine
