// The rating popup as the game scene makes it.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/nRateSystem/RateGameController.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace nRateSystem {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;

namespace {
const Vector2 SIZE{860, 900};

// Each page stretches over the same window area, so the pages lie on top of one another and are
// told apart only by which one is active. The text is 860 - 140 = 720 wide.
GameObject* Page(GameObject* window, const std::string& name, const std::string& textKey) {
    GameObject* page = GameObject::CreateUI(name, window);
    page->GetRectTransform()->StretchToParent();
    W::Localized(page, "Text", textKey, {SIZE.x - 140, 200}, {0, 190}, 46);
    return page;
}

void Stars(GameObject* page) {
    GameObject* row = GameObject::CreateUI("Stars", page);
    row->GetRectTransform()->sizeDelta = {700, 140};
    row->GetRectTransform()->anchoredPosition = {0, 10};
    for (int i = 0; i < RateGameController::STAR_COUNT; ++i) {
        // The offsets run -272, -136, 0, 136, 272, which centres five stars on the row. At 120
        // wide they leave gaps of 16 and span 664 of the row's 700. The 2 is the middle index, so
        // it has to change along with STAR_COUNT.
        GameObject* star =
            W::Image(row, "Star" + std::to_string(i + 1), "ui/icon_star_empty", {120, 120}, {(i - 2) * 136.0f, 0});
        // The lit star has the same size and place as the empty one beneath it, so switching this
        // object on or off is all that SetLight needs.
        GameObject* light = W::Image(star, "Light", "ui/icon_star", {120, 120}, {0, 0});
        star->AddComponent<StarRateItem>()->light = light;
    }
}

template <typename F>
void Button(GameObject* page, const std::string& name, const std::string& sprite, const std::string& key, F action) {
    GameObject* go = W::TextButton(page, name, sprite, key, {380, 110}, {0, -250});
    go->AddComponent<lib::qvm::UIButton>()->onClick.AddListener(action);
}
}  // namespace

void RateGameController::RegisterTemplate() {
    // Makes repeated calls harmless: the first registration stays in place.
    if (engine::Templates::Has(TEMPLATE)) return;
    engine::Templates::Register(TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI(TEMPLATE, parent);
        GameObject* window = W::Frame(root, SIZE, "RATE_US");
        // On the root, not the content: its review routine must outlive the hide animation.
        auto* rating = root->AddComponent<AppRating>();
        auto* popup = root->AddComponent<RateGameController>();
        popup->rating = rating;

        GameObject* page1 = Page(window, "PopupRate1", "RATE_DES");
        Stars(page1);
        auto* rate1 = page1->AddComponent<PopupRate1>();
        // The button's listener holds a Ref and tests it, so a click after the page component is
        // destroyed does nothing.
        engine::Ref<PopupRate1> rate1Ref(rate1);
        Button(page1, "BtnOK", "ui/button_green", "RATE", [rate1Ref] {
            if (rate1Ref) rate1Ref->OnClickOK();
        });

        GameObject* page2 = Page(window, "PopupRate2", "RATE_FEEDBACK");
        // The stars must exist before PopupRate2 is added, because that page collects them in
        // Awake and, unlike page 1, has no later attempt.
        Stars(page2);
        auto* rate2 = page2->AddComponent<PopupRate2>();
        engine::Ref<PopupRate2> rate2Ref(rate2);
        Button(page2, "BtnSend", "ui/button_green", "SEND", [rate2Ref] {
            if (rate2Ref) rate2Ref->ClickSend();
        });

        GameObject* page3 = Page(window, "PopupRate3", "RATE_THANKS");
        Button(page3, "BtnOK", "ui/button_green", "OK", [] {
            if (RateGameController* p = RateGameController::gInstance()) p->ClickX();
        });

        // The close button belongs to the window and not to a page, so it stays while pages
        // change. Its centre is at (360, 380), which leaves its 120-wide image 10 short of the
        // window's right and top edges.
        GameObject* close =
            W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {SIZE.x / 2 - 70, SIZE.y / 2 - 70});
        close->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
            if (RateGameController* p = RateGameController::gInstance()) p->ClickX();
        });

        popup->popup1 = page1;
        popup->popup2 = page2;
        popup->popup3 = page3;
        // Only page 1 is left active, matching the page that SShow selects.
        page2->SetActive(false);
        page3->SetActive(false);
        return root;
    });
}

}  // namespace nRateSystem
