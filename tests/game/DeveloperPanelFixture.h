#pragma once
// The game booted to home for the developer panel's tests: presses on the
// hidden corner strip with the wall clock stepped, and the panel's rows found
// by title.
#include <algorithm>
#include <string>

#include "ShopFixture.h"
#include "engine/ui/Graphic.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/UI/Button/UiButtonCheat.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nPopup/PopupCheat.h"
#include "game/nUI/nPopup/UICheatRows.h"
#include "lib/qvm/UIButton.h"
#include "platform/Settings.h"

namespace gametest {

class DeveloperPanelFixture : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Unlock(false);
    }
    void TearDown() override {
        Unlock(false);
        platform::Settings::ResetForTests();
        ShopFixture::TearDown();
    }
    static void Unlock(bool on) {
        ::GameManager::isCheatActivated = on;
        GameLog::IsEnableLog = on;
    }
    void BootHome() {
        nGame::nData::PersistentData::SessionCount().SetValue(1);
        Boot();
    }
    static nUI::nPopup::PopupCheat* Panel() { return nUI::nPopup::PopupCheat::gInstance(); }
    static bool PanelShown() { return Panel() && Panel()->IsShow(); }

    // The live strip under `root` (home or the HUD).
    static UI::Button::UiButtonCheat* Strip(engine::GameObject* root) {
        for (auto* s : root->GetComponentsInChildren<UI::Button::UiButtonCheat>())
            return s;
        return nullptr;
    }
    static engine::Vector2 Centre(engine::GameObject* go) {
        engine::Canvas::ForceUpdateCanvases();
        engine::Rect r = go->GetComponent<engine::Graphic>()->WorldBounds();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The panel shown and unlocked, on tab `tab`.
    void OpenUnlocked(int tab = 0) {
        Unlock(true);
        nUI::PopupManager::ShowPopupCheat();
        Step(30);
        ASSERT_TRUE(PanelShown());
        if (tab != 0) {
            for (auto* b : Panel()->cheatObj->GetComponentsInChildren<lib::qvm::UIButton>())
                if (b->GetGameObject()->Name() == "BtnTab" + std::to_string(tab)) Press(b->GetGameObject());
            Step();
        }
        ASSERT_EQ(Panel()->ShownTab(), tab);
    }
    // Scrolls the row into view and presses its submit button, with `text` typed first in an input row.
    void Submit(const std::string& title, const std::string& text = {}) {
        engine::GameObject* row = Panel()->Row(title);
        ASSERT_NE(row, nullptr) << title;
        if (auto* input = row->GetComponent<nUI::nPopup::UICheatInputType>()) input->inputField->SetText(text);
        ScrollTo(row);
        Press(row->GetComponentsInChildren<lib::qvm::UIButton>().back()->GetGameObject());
        Step(15);  // past the buttons' click debounce
    }
    static void ScrollTo(engine::GameObject* row) {
        engine::RectTransform* content = row->Parent()->GetRectTransform();
        content->anchoredPosition = {0, std::max(0.0f, -row->GetRectTransform()->anchoredPosition.y - 400)};
        engine::Canvas::ForceUpdateCanvases();
    }
    static std::string Preset(const std::string& title) {
        engine::GameObject* row = Panel()->Row(title);
        auto* input = row ? row->GetComponent<nUI::nPopup::UICheatInputType>() : nullptr;
        return input ? input->inputField->Text() : "(no row)";
    }
    static int Frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
    // A press held `hold` seconds, then the pointer stays up until `untilNext` seconds after the press.
    void PressAt(engine::Vector2 at, double hold, double untilNext) {
        engine::EventSystem::PointerDown(0, at);
        Step(Frames(hold));
        engine::EventSystem::PointerUp(0, at);
        Step(Frames(untilNext) - Frames(hold));
    }
    // Three presses of the strip, the gaps between press starts given, the third held `hold` seconds.
    void Gesture(engine::Vector2 at, double gap1, double gap2, double hold) {
        PressAt(at, 0.05, gap1);
        PressAt(at, 0.05, gap2);
        PressAt(at, hold, hold + 0.1);
    }
};

}  // namespace gametest
