#pragma once
// The top-bar coin button: its counter shows the saved balance. A scene
// singleton; absent while the game scene has none (start-up), in which case
// nobody refreshes it.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace nUI::nButtonCoin {

class CoinController : public engine::Component {
public:
    // The live instance, or null.
    static CoinController* gInstance() { return instance.Get(); }

    std::string txtCoinAmount;

    // Shows the saved balance.
    void UpdateCoinAmount();
    // Refreshes whether the button is shown; panels call it when they show or hide.
    // The lists of panels that hide or show it come with the coin button itself.
    void CheckShowBtnCoin() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<CoinController> instance;
};

}  // namespace nUI::nButtonCoin
