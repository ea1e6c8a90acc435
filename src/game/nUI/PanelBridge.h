#pragma once
// Connects the library's panel base to this game: a panel that shows finishes
// the fly effects, the coin button follows the panels, and popups pause play,
// count themselves open on the play controller, resume the level countdown when
// the last one closes and announce every hide on the game event bus.
namespace nUI {

class PanelBridge {
public:
    // Installs the hooks (idempotent); the game scene's managers call it when they start.
    static void Install();
};

}  // namespace nUI
