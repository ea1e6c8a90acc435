#include "game/nGame/nGameComponent/ScrewVfxHelper.h"

namespace nGame::nGameComponent {

void ScrewVfxHelper::Play(engine::Color color) {
    for (auto* ps : {vfx.Get(), vfx2.Get(), thisParticle.Get()}) {
        if (!ps) continue;
        ps->startColor = color;
        // Restarted, so a pool entry reused while its last sparks still fly bursts again.
        ps->Stop();
        ps->Play();
    }
}

}  // namespace nGame::nGameComponent
