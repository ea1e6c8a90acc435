#pragma once
// The home screen, a popup of its own laid over the game scene's level (which
// is loaded behind it and moved out of view). It shows a strip of the next
// five levels with their difficulty, a Play button dressed by the current
// level, a menu bar (home, shop, card collection) and the three containers
// the live-ops features put their icons in. Every opening raises
// EventHomeOpen (the home popup queue and the fly effects follow it); it
// does not cut the fly effects short when it shows. Play hides it behind the
// scene transition and starts the level already loaded.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/LevelProgress.h"
#include "game/nUI/nHome/UIHomeIcon.h"
#include "lib/qvm/PopupUI.h"

namespace nUI {

class PanelHome : public lib::qvm::PopupUI<PanelHome> {
public:
    static constexpr const char* TEMPLATE = "PanelHome";
    static constexpr int STRIP_LENGTH = 5;
    static constexpr float CLEAR_BACK_TO_HOME_AFTER = 1.0f;
    static constexpr float MENU_OPEN_DELAY = 0.2f;
    static constexpr const char* MENU_SHOW = "show";

    // Told once the home screen is gone after Play and the HUD's intros have started.
    static inline std::function<void()> onPlayLevel;
    // Opens the shop (a delay already applied); without one the shop button says it is coming.
    static inline std::function<void()> openShop;
    // Hides the shop when it still shows (the home button leaves every shop screen).
    static inline std::function<void()> hideShop;

    // Editor-set parts (the template fills them).
    std::string prefabLevel = "LevelProgress";  // template of a strip node
    engine::Ref<engine::Transform> tfLevelProgress;
    engine::Ref<engine::GameObject> collectionLockPage;
    engine::Ref<engine::Label> collectionLockText;
    engine::Ref<engine::Image> imgPlayBtn;
    engine::Ref<engine::Label> txtPlay;
    std::string playBtnSpr[3];
    engine::Color colorTextPlay[3];
    std::string levelIconSpr[4];
    engine::Ref<engine::GameObject> goSpecialLevel;
    engine::Ref<engine::Transform> topIconContainer;
    engine::Ref<engine::Transform> leftIconContainer;
    engine::Ref<engine::Transform> rightIconContainer;
    engine::Ref<engine::RectTransform> menuBar;

    std::vector<engine::Ref<nHome::LevelProgress>> listLevelProgress;
    bool isHaveScrewCollection = false;

    bool IsStopTweenOnShow() const override { return false; }
    void SShow() override;
    void HHide() override;

    void InitLevelProgress();
    void SetLevelProgress();

    // Icons are made from their templates (by name); order -1 keeps the icon last.
    engine::GameObject* CreateHomeIcon(const std::string& prefab, bool isLeftIcon, int order);
    engine::GameObject* CreateScrewCollection(const std::string& homeIcon, engine::Vector2 fitSize);
    // Takes the screw collection's spacers away with its icon.
    void RemoveScrewCollection();
    static constexpr const char* SCREW_COLLECTION_FIT = "Screw Collection Fit";

    void PlayAnimShow();
    void PlayAnimHide();
    void OnClickHomeBtn();
    void OnClickBtnCollection();
    void OnClickButtonSetting();
    // The Play button: the loaded level starts, or with no life left the out-of-lives popup opens.
    void OnClickPlay();
    engine::Animator* MenuAnim();

    // The home screen from its template under the given parent (the screen canvas).
    static PanelHome* Create(engine::GameObject* parent);
    static void RegisterTemplates();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void OpeningSteps();
    void HidingSteps();
    void ShowLockPage(const std::string& text);
    static void ShowHideLevel(bool show);
    engine::Ref<engine::Animator> menuAnim;
};

}  // namespace nUI
