/*
 * Turns taps on stars into a count and lights the row to match. A page collects the stars below
 * it, numbers them and gives them a callback to itself. Page 1 remembers the count until OK passes
 * it to the popup, while page 2 only displays it.
 */
#include "game/nRateSystem/RatePages.h"

#include "game/GameLog.h"
#include "game/nRateSystem/RateGameController.h"

namespace nRateSystem {

namespace {
std::vector<engine::Ref<StarRateItem>> CollectStars(engine::GameObject* root, std::function<void(int)> onSelect) {
    std::vector<engine::Ref<StarRateItem>> stars;
    int n = 0;
    for (StarRateItem* star : root->GetComponentsInChildren<StarRateItem>(true)) {
        star->starCount = ++n;
        star->onSelect = onSelect;
        stars.emplace_back(star);
    }
    return stars;
}
// With n = 3 the indexes 0 to 2 light and the rest go dark; n = 0 darkens the whole row. Stars
// destroyed in the meantime are skipped.
void Light(std::vector<engine::Ref<StarRateItem>>& stars, int n) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (StarRateItem* star = stars[i].Get()) star->SetLight(static_cast<int>(i) < n);
}
}  // namespace

void StarRateItem::OnPointerClick(engine::PointerEventData&) {
    if (onSelect) onSelect(starCount);
}

void StarRateItem::SetLight(bool isLight) {
    GameLog::Log(isLight ? "True" : "False");
    if (light) light->SetActive(isLight);
}

void PopupRate1::Awake() {
    if (stars.empty()) InitStar();
}

void PopupRate1::InitStar() {
    engine::Ref<PopupRate1> self(this);
    stars = CollectStars(GetGameObject(), [self](int n) {
        if (self) self->ClickStar(n);
    });
}

void PopupRate1::ClickStar(int n) {
    SetStar(n);
}

void PopupRate1::SetStar(int n) {
    // The popup may preselect stars before this page's Awake has run, so the row is collected here
    // if that has not happened yet.
    if (stars.empty()) InitStar();
    Light(stars, n);
    starCount = n;
}

void PopupRate1::OnClickOK() {
    if (RateGameController* popup = RateGameController::gInstance()) popup->RateGame(starCount);
}

engine::Routine PopupRate1::corouDelay(int n) {
    // The popup is looked up after the wait, since it may be gone a second later.
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (RateGameController* popup = RateGameController::gInstance()) popup->RateGame(n);
}

void PopupRate2::Awake() {
    engine::Ref<PopupRate2> self(this);
    stars = CollectStars(GetGameObject(), [self](int n) {
        if (self) self->ClickStar(n);
    });
}

// Each activation starts with a dark row, so a count meant to be seen must be set after the page
// is activated.
void PopupRate2::OnEnable() {
    ClickStar(0);
}

void PopupRate2::ClickStar(int n) {
    Light(stars, n);
}

void PopupRate2::ClickSend() {
    if (RateGameController* popup = RateGameController::gInstance()) popup->ShowPopup(3);
}

}  // namespace nRateSystem
