#pragma once
// What a player would see wrong on the screen as it stands now: text that runs
// over its box or off the screen, a button another element of the same panel
// covers, a sprite key that names no file, a text key that has no text in the
// language shown. `screwgame-headless --audit-layout` stages every screen in
// every language and asks this; tests ask it about a screen they built.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace etc::LayoutAudit {

struct Finding {
    std::string object;   // the object's path, "Canvas/PopupWin/BtnClaim/Label"
    std::string problem;  // one phrase, e.g. "text overflows its box (410x90 in 300x80)"
};

// Every finding on the live screen of `screenSize` pixels, plus the text keys looked up
// and missed since the last call (which it takes).
std::vector<Finding> Inspect(engine::Vector2 screenSize);
// Names from the root down, joined with '/'.
std::string ObjectPath(const engine::GameObject* object);

}  // namespace etc::LayoutAudit
