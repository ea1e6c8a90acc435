#pragma once
// Small helpers the blocker pieces share: an overlay sprite on a screw, and
// the blocker sounds, which play through the sound controller's mixer.
#include <string>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace nGame::nGameComponent::BlockerArt {

// Overlays draw above the screw head.
inline constexpr int OVERLAY_ORDER = 40;

// A child object named `name` under `parent` drawing `sprite` at `size` world units.
engine::SpriteRenderer* Overlay(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                float size = 1.0f, int order = OVERLAY_ORDER);

// Plays the clip named after its sound file. `checkSetting`: the few sounds that
// look at the saved Sound switch themselves besides the mixer.
void Play(const std::string& clip, bool checkSetting = false);

}  // namespace nGame::nGameComponent::BlockerArt
