#pragma once
// The board's effects as objects: the screw-out pool entries, the fall
// effects' templates, the hammer and the drill with their clips, and one-shot
// particle bursts that remove themselves once their last particle is gone.
// They advance on game time with or without a window and never touch play.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/ParticleSystem.h"

namespace nGame::nGameComponent::BoardFx {

inline const std::string BAR_EXPLODE_TEMPLATE = "GameplayComponents/BarExplodeFx";
inline const std::string BAR_WOOD_EXPLODE_TEMPLATE = "GameplayComponents/BarWoodExplodeFx";
// Effects draw above the bars and the screws in their slots.
inline constexpr int FX_ORDER = 80;

// One burst of particles, all emitted at once.
struct Burst {
    std::string sprite;  // under fx/; empty for a soft dot
    int count = 10;
    float speedMin = 1, speedMax = 3;
    float lifeMin = 0.3f, lifeMax = 0.5f;
    float size = 0.2f;
    float spread = 360;  // degrees around up
    float radius = 0;
    float gravity = 0;
    engine::Color color = engine::Color::White();
};

// An emitter child of `parent` set up for the burst, not playing yet.
engine::ParticleSystem* MakeEmitter(engine::GameObject* parent, const std::string& name, const Burst& burst);
// A burst at a world point, under `parent` (the scene root when none).
engine::GameObject* PlayBurst(const Burst& burst, engine::Vector3 at, engine::GameObject* parent = nullptr);
// The blockers' own bursts.
void IceCrack(engine::Vector3 at);
void BombBlast(engine::Vector3 at, engine::Color color);
// A rope letting go: frayed fibres at each end. A chain snapping: metal sparks and a link or two.
void RopeSnap(engine::Vector3 at);
void ChainSnap(engine::Vector3 at);

// Registers the two fall-effect templates (once).
void RegisterTemplates();
// A screw-out effect for the pool, inactive, with its ScrewVfxHelper.
engine::GameObject* MakeScrewOutFx(engine::GameObject* parent, int index);
// The hammer and the drill, inactive; showing them starts their clips.
engine::GameObject* MakeHammer(engine::GameObject* parent);
engine::GameObject* MakeDrill(engine::GameObject* parent);
// Shows the hammer or the drill at a world point and plays its clip from the start.
void ShowAt(engine::GameObject* tool, engine::Vector3 at);

}  // namespace nGame::nGameComponent::BoardFx
