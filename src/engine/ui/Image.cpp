/*
 * Works out which part of an image's rect and sprite a fill amount leaves showing. Types other
 * than Filled get the whole rect and sprite.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Image::FillGeometry Image::ComputeFill() const {
    FillGeometry g;
    RectTransform* rt = GetRectTransform();
    g.rect = rt ? rt->GetRect() : Rect{};
    if (type != Type::Filled) return g;
    g.visible = fillAmount > 0.0f;
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    const float full = horizontal ? g.rect.width : g.rect.height;
    float drawn;
    if (fillKeepsBorders) {
        float caps = horizontal ? border.left + border.right : border.bottom + border.top;
        // Borders wider than the rect are cut to it. With a width of 200, borders of 20 and 20 and
        // a fill of 0.5, drawn is 40 + 160 * 0.5 = 120.
        caps = std::min(caps, full);
        drawn = caps + (full - caps) * fillAmount;
    } else {
        drawn = full * fillAmount;
        float frac = fillAmount;
        if (horizontal)
            g.uv = fillOrigin == 0 ? Rect{0, 0, frac, 1} : Rect{1 - frac, 0, frac, 1};
        else
            g.uv = fillOrigin == 0 ? Rect{0, 0, 1, frac} : Rect{0, 1 - frac, 1, frac};
    }
    if (horizontal) {
        // Filling from the far side moves the start so that the far edge stays put: 120 drawn of
        // 200 shifts x by 80.
        if (fillOrigin != 0) g.rect.x += g.rect.width - drawn;
        g.rect.width = drawn;
    } else {
        if (fillOrigin != 0) g.rect.y += g.rect.height - drawn;
        g.rect.height = drawn;
    }
    return g;
}

}  // namespace engine
