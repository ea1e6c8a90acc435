#pragma once
// The booted game for the races' screen tests: presses on a panel's buttons by name,
// as the pointer does them, and the reward popup tapped open, granted and gone.
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "game/nUI/nReward/PopupReward.h"
#include "lib/qvm/PanelUI.h"

namespace gametest {

class RaceScreensFixture : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        quietTurboRace = false;
    }
    static bool Showing(lib::qvm::PanelUI* p) { return p && p->IsShow(); }
    // The active object of that name under the panel, or nullptr.
    static engine::GameObject* Find(lib::qvm::PanelUI* root, const std::string& name) {
        if (!root) return nullptr;
        for (auto* t : root->GetGameObject()->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // Presses the named button of a panel and lets its effects play.
    void PressIn(lib::qvm::PanelUI* root, const std::string& name) {
        engine::GameObject* go = Find(root, name);
        ASSERT_TRUE(go) << name;
        Press(go);
        Step(60);
    }
    // Taps the reward popup until it has opened its chest, granted and gone.
    void TapRewardPopup() {
        for (int i = 0; i < 4 && Showing(nUI::nReward::PopupReward::gInstance()); ++i) {
            PressIn(nUI::nReward::PopupReward::gInstance(), "BtnClick");
            Step(180);
        }
        EXPECT_FALSE(Showing(nUI::nReward::PopupReward::gInstance()));
    }
};

}  // namespace gametest
