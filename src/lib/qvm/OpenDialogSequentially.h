#pragma once
// A queue of dialogs shown one at a time: the first queued one shows at once;
// closing it shows the next after 0.5 s of game time. An action is the same
// action when it is the same shared function.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace lib::qvm {

class OpenDialogSequentially : public engine::Component {
public:
    using Action = std::shared_ptr<const std::function<void()>>;
    static constexpr float NEXT_DELAY = 0.5f;

    static OpenDialogSequentially* instance();

    std::vector<Action> listFunction;
    Action temp;  // the one showing
    bool startOpen = false;

    void AddElementDialog(Action action);
    void CloseDialog();
    void CloseAllDialog();

protected:
    void Awake() override;
};

}  // namespace lib::qvm
