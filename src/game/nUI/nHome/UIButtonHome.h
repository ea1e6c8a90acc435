#pragma once
// A button of the home screen's menu bar: the shop, home or the card collection.
#include "lib/qvm/UIButton.h"

namespace nUI::nHome {

enum class TypeMenu { Home = 0, Shop = 1, Collection = 2 };

class UIButtonHome : public lib::qvm::UIButton {
public:
    static constexpr float SHOP_OPEN_DELAY = 0.2f;
    TypeMenu typeMenu = TypeMenu::Home;
    void OnClickMenu();

protected:
    void Start() override;
};

}  // namespace nUI::nHome
