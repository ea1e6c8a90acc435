#pragma once
// The game root as play reaches it: the toast for short messages. The toast
// label itself comes with the root objects; until then the last text is kept
// so testers and tests can read it.
#include <string>

namespace nGame::nController {

class GameManager {
public:
    static void ShowText(const std::string& text, bool autoHide = true);
    static const std::string& LastText();
    static void ClearText();
};

}  // namespace nGame::nController
