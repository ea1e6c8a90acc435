#pragma once
// Tween shortcuts for the canvas widgets: a graphic's colour and alpha, a
// canvas group's alpha and an image's fill amount. Like the transform
// shortcuts, the widget is the tween's target, so killing its tweens stops
// them and destroying it ends them.
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Image;

namespace Tweens {

Tween Color(Graphic* g, engine::Color to, float duration);
Tween Fade(Graphic* g, float alpha, float duration);
Tween Fade(CanvasGroup* g, float alpha, float duration);
// From the current fill to `to`, clamped to 0..1 by the image.
Tween FillAmount(Image* image, float to, float duration);

}  // namespace Tweens
}  // namespace engine
