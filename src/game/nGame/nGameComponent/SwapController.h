#pragma once
// The wire between two screws that trade colours on every move. Its
// material carries both colours ("_ColorA", "_ColorB"), its length in whole
// units ("_Amount") and the blend the swap animates ("_Transition").
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace nGame::nGameComponent {

class Screw;

class SwapController : public engine::Component {
public:
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_SECONDS = 0.15f;
    static constexpr float TRANSITION_SECONDS = 0.2f;

    engine::Ref<Screw> screw1, screw2;
    engine::Ref<engine::SpriteRenderer> wireSprite;
    std::shared_ptr<engine::Material> mat;
    float transition = 1.0f;

    // The wire's length: the screws' distance rounded to the nearest whole number, halves to even.
    static float RoundedAmount(float distance);

    void SetSwapWire(Screw* a, Screw* b);
    void SwapColor();
    void UnlinkWire();
};

}  // namespace nGame::nGameComponent
