/*
 * Builds each tween from a getter and a setter lambda over one widget property, with the widget
 * passed last as the target. A null widget yields an empty Tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::Tweens {

Tween Color(Graphic* g, engine::Color to, float duration) {
    if (!g) return {};
    return To<engine::Color>([g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, duration, g);
}

Tween Fade(Graphic* g, float alpha, float duration) {
    if (!g) return {};
    // Writes the alpha channel alone, while Color writes the whole colour, alpha included.
    return To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration, g);
}

Tween Fade(CanvasGroup* g, float alpha, float duration) {
    if (!g) return {};
    return To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration, g);
}

Tween FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return To<float>([image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to,
                     duration, image);
}

}  // namespace engine::Tweens
