#pragma once
// Small builders for the popups these screens make from code, in the game's
// look: the popup frame behind a dimmed screen, sliced buttons with a label,
// round icon buttons, labels with a localization key.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"
#include "game/nUI/nWidget/CustomSlider.h"
#include "lib/qvm/PanelUI.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nSetting {

struct PopupWidgets {
    // The live popup of type P, or one made from its template (registered first)
    // under the popup canvas, or at the scene root when the scene has no screen registry.
    template <typename P>
    static P* Obtain(const char* templateName, void (*registerTemplate)()) {
        if (P* live = P::gInstance()) return live;
        registerTemplate();
        return dynamic_cast<P*>(Create(templateName));
    }
    static lib::qvm::PanelUI* Create(const std::string& templateName);
    // Makes `go` a button that runs `action` on the live popup of type P (with none, nothing).
    template <typename P>
    static lib::qvm::UIButton* OnClick(engine::GameObject* go, void (P::*action)()) {
        auto* button = go->AddComponent<lib::qvm::UIButton>();
        button->onClick.AddListener([action] {
            if (P* popup = P::gInstance()) (popup->*action)();
        });
        return button;
    }

    // A panel's root filling its canvas and its content root (a dim backdrop) with
    // the framed window of `size` centred in it; returns the window.
    static engine::GameObject* Frame(engine::GameObject* root, engine::Vector2 size, const std::string& titleKey);
    // A popup's title, inside the frame's header band (the top 80 units of "ui/popup_frame").
    static constexpr float TITLE_FROM_TOP = 42, TITLE_HEIGHT = 72, TITLE_SIZE = 56;
    // Taken from the window's width: a long title shrinks before it reaches the close button in the corner.
    static constexpr float TITLE_MARGIN = 280;
    static nLocalization::LocalizedTextMeshPro* Title(engine::GameObject* window, engine::Vector2 windowSize,
                                                      const std::string& key);
    static engine::Image* AddImage(engine::GameObject* go, const std::string& sprite, engine::Vector2 size,
                                   engine::Vector2 position);
    static engine::GameObject* Image(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                     engine::Vector2 size, engine::Vector2 position);
    static engine::Label* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                engine::Vector2 size, engine::Vector2 position, float fontSize = 44);
    // A label in the popups' dark ink on a light panel, without an outline.
    static engine::Label* DarkLabel(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position, float fontSize,
                                    engine::Label::HorizontalAlign align = engine::Label::HorizontalAlign::Center);
    // A label kept in the current language.
    static nLocalization::LocalizedTextMeshPro* Localized(engine::GameObject* parent, const std::string& name,
                                                          const std::string& key, engine::Vector2 size,
                                                          engine::Vector2 position, float fontSize = 44);
    // A progress bar on the dark track whose fill grows from the left; with `text`, its "n/N" label over it,
    // `textScale` of the bar's height.
    static nUI::nWidget::CustomSlider* ProgressBar(engine::GameObject* parent, const std::string& name,
                                                   engine::Vector2 size, engine::Vector2 position,
                                                   engine::Label** text = nullptr, float textScale = 0.75f);
    // A sliced button sprite with a localized caption; add the button component to it.
    static engine::GameObject* TextButton(engine::GameObject* parent, const std::string& name,
                                          const std::string& sprite, const std::string& key, engine::Vector2 size,
                                          engine::Vector2 position);
};

}  // namespace nUI::nSetting
