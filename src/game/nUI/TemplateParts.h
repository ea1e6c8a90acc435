#pragma once
// The small pieces the game's code-built templates are made of, so every
// screen's pictures and texts start from the same look.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"

namespace nUI::TemplateParts {

// A picture that doesn't take taps.
engine::GameObject* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                            engine::Vector2 size, engine::Vector2 at = {});
// A bold, centred, outlined text that doesn't take taps.
engine::Label* Text(const std::string& name, engine::GameObject* parent, float size, engine::Vector2 box,
                    float outline = 3);
// Registers a template unless one of that name exists already.
void RegisterOnce(const std::string& name, engine::Templates::Builder builder);

}  // namespace nUI::TemplateParts
