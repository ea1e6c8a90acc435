#pragma once
// Loads the saved current level into the game scene: by key from the level
// files ("level N"), 2 s of game time after the scene starts when this is not
// the first session and no level has been started in this run, at once
// otherwise. Once placed it marks the level loaded for the loading screen and
// raises EventLoadNewLevel; a level that cannot be read shows the error toast
// and places nothing.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace nUI::nBoot {

class BootLevelLoader : public engine::Component {
public:
    static constexpr float FIRST_LOAD_DELAY = 2.0f;
    // The key of a level number (1-based).
    static std::string KeyOf(int levelNumber) { return "level " + std::to_string(levelNumber); }
    bool IsLoaded() const { return loaded; }

protected:
    void Start() override;

private:
    engine::Routine Load(float delay);
    void LoadNow();
    bool loaded = false;
};

}  // namespace nUI::nBoot
