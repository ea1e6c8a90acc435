#include "game/nGame/nController/GameManager.h"

#include "engine/Runtime.h"
#include "game/GameLog.h"

namespace nGame::nController {

namespace {
std::string& Last() {
    static std::string text;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Runtime::RegisterResetHook("GameManager.toast", [] { text.clear(); });
    }
    return text;
}
}  // namespace

void GameManager::ShowText(const std::string& text, bool /*autoHide*/) {
    Last() = text;
    GameLog::Log("Toast " + text);
}

const std::string& GameManager::LastText() {
    return Last();
}

void GameManager::ClearText() {
    Last().clear();
}

}  // namespace nGame::nController
