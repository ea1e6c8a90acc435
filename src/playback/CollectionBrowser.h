#pragma once
// The card collection as the autoplay player looks at it once per home visit:
// the collection button of the home menu, the panel's first set row, the pages
// of every set one after another (the next-page arrow, each snap waited for,
// round to the first set again), the page's close and the panel's close. All
// of it through presses on the real screens. Paging every set sees every new
// card, so a card still marked new afterwards breaks the run.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "lib/qvm/PanelUI.h"

namespace playback {

class CollectionBrowser {
public:
    // Presses the button of that name under the root through the hit test; false when none is reachable.
    using PressNamed = std::function<bool(engine::GameObject* root, const std::string& name)>;
    enum class Step { NotMine, Waiting, Pressed };

    explicit CollectionBrowser(PressNamed press) : press(std::move(press)) {}

    // The home screen came up: one browse in this visit.
    void NewVisit() {
        state = State::Idle;
        misses = 0;
    }
    // At a lone home: presses the collection button while the collection runs and this visit has not browsed.
    bool OpenAtHome(engine::GameObject* home);
    // With `top` showing over home: the browse's next press, or a wait for the pages to settle.
    Step Act(lib::qvm::PanelUI* top, bool mayPress);

    // Set when a browse ended with new cards still marked.
    std::string broken;

private:
    enum class State { Idle, Opening, Paging, ClosingPanel, Done };
    bool Press(lib::qvm::PanelUI* top, const std::string& name) { return press(top->GetGameObject(), name); }
    void CheckNothingNew();

    static constexpr int MAX_MISSES = 300;

    PressNamed press;
    State state = State::Done;
    int pagesLeft = 0;
    int misses = 0;
};

}  // namespace playback
