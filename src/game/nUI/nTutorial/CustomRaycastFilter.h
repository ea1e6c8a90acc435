#pragma once
// The tutorial's dark overlay: a full-screen image that takes every tap except
// those inside a round hole, so only the highlighted widget below can be used.
// The shade is drawn by four plain rectangles around the hole's square and, over
// that square, a picture of the shade with a round, soft-edged hole; the overlay
// image itself stays clear and only catches taps.
#include <array>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace nUI::nTutorial {

class CustomRaycastFilter : public engine::Image {
public:
    static constexpr float DEFAULT_HOLE_RADIUS = 50.0f;
    static constexpr const char* HOLE_SPRITE = "ui/tutorial_hole";
    static constexpr float HOLE_CLEAR_SHARE = 0.8f;  // of the hole picture's half-size that is clear

    engine::Vector2 center;                  // screen pixels
    float holeRadius = DEFAULT_HOLE_RADIUS;  // canvas units, like the sizes of the widgets it frames
    engine::Color shade{0, 0, 0, 0.7f};

    // Whether the overlay takes a tap at this screen point: everywhere but strictly inside the hole.
    // The tap and the centre are both taken into the overlay's own (canvas) units before comparing,
    // so the hole is as wide to the finger as it looks on any screen size.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const;
    // The distance from the hole's centre to a screen point, in canvas units.
    float DistanceToCenter(engine::Vector2 screenPoint) const;

    // Lays the four shade rectangles out around the hole (done every frame as well).
    void RefreshShade();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector2 ToLocal(engine::Vector2 screenPoint) const;
    std::array<engine::Ref<engine::Image>, 5> parts;  // four rectangles, then the round hole
};

}  // namespace nUI::nTutorial
