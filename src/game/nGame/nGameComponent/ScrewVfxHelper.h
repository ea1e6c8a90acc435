#pragma once
// One screw-out effect of the play controller's pool: a spark burst with two
// companion emitters, all tinted with the screw's colour when played.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace nGame::nGameComponent {

class ScrewVfxHelper : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> vfx, vfx2, thisParticle;
    // Start colours := color; the effect plays from the start (its companions with it).
    void Play(engine::Color color);
};

}  // namespace nGame::nGameComponent
