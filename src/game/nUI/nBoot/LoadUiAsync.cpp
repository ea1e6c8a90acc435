/*
 * Builds the boot loading screen and runs it until it removes itself. Create assembles the canvas,
 * bar and label and hands the slider and the canvas group to the component, whose Start launches
 * LoadRoutine. That routine starts the scene load and runs ProgressRoutine beside it, and the two
 * meet through progressDone. It then polls GDPRScript for the flag that the level is in, chooses
 * first play or home from the saved session count, and fades the group out. The static live
 * reference is what IsLoading answers from.
 */
#include "game/nUI/nBoot/LoadUiAsync.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/Ads/GDPRScript.h"
#include "game/GameLog.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nBoot/TextLoading.h"

namespace nUI::nBoot {

using nGame::nData::PersistentData;

LoadUiAsync* LoadUiAsync::Create() {
    using engine::GameObject;
    GameObject* root = GameObject::CreateUI("LoadUiAsync");
    root->AddComponent<engine::CanvasScaler>();
    // Sorts above the scene transition's own canvas, which sits at 1000.
    root->AddComponent<engine::Canvas>()->sortingOrder = 2000;
    auto* group = root->AddComponent<engine::CanvasGroup>();
    GameObject* back = GameObject::CreateUI("Background", root);
    back->GetRectTransform()->anchorMin = {0, 0};
    back->GetRectTransform()->anchorMax = {1, 1};
    back->GetRectTransform()->sizeDelta = {0, 0};
    back->AddComponent<engine::Image>()->color = engine::Color::FromRgba32(0x2E, 0x6F, 0xB0);
    // The game's mark: three screw heads over the board's wood.
    TemplateParts::Picture("Screw1", root, "screw/screw_star_yellow", {260, 260}, {-240, 360});
    TemplateParts::Picture("Screw2", root, "screw/screw_phillips_red", {300, 300}, {0, 420});
    TemplateParts::Picture("Screw3", root, "screw/screw_diamond_blue", {260, 260}, {240, 360});

    // The bar: a dark track with a light fill that grows from the left.
    GameObject* bar = GameObject::CreateUI("LoadingSlider", root);
    bar->GetRectTransform()->sizeDelta = {760, 56};
    bar->GetRectTransform()->anchoredPosition = {0, -520};
    bar->AddComponent<engine::Image>()->color = engine::Color::FromRgba32(0x15, 0x36, 0x5E);
    GameObject* fillArea = GameObject::CreateUI("Fill Area", bar);
    fillArea->GetRectTransform()->anchorMin = {0, 0};
    fillArea->GetRectTransform()->anchorMax = {1, 1};
    // With stretched anchors sizeDelta is relative to the parent, so this leaves a rim of 6 on
    // each side: the 760 x 56 track gets a 748 x 44 fill area.
    fillArea->GetRectTransform()->sizeDelta = {-12, -12};
    GameObject* fill = GameObject::CreateUI("Fill", fillArea);
    fill->GetRectTransform()->anchorMin = {0, 0};
    // Both x anchors start at 0, so the fill has no width until the slider widens it.
    fill->GetRectTransform()->anchorMax = {0, 1};
    fill->GetRectTransform()->sizeDelta = {0, 0};
    fill->AddComponent<engine::Image>()->color = engine::Color::FromRgba32(0xFF, 0xC8, 0x3A);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetRectTransform();
    slider->interactable = false;
    slider->SetValueWithoutNotify(0);

    engine::Label* label = TemplateParts::Text("TextLoading", root, 56, {600, 90});
    label->GetGameObject()->GetRectTransform()->anchoredPosition = {0, -440};
    // Left aligned so that the word stays put while the dots after it come and go.
    label->alignH = engine::Label::HorizontalAlign::Left;
    label->GetGameObject()->AddComponent<TextLoading>();

    auto* loader = root->AddComponent<LoadUiAsync>();
    loader->canvasGroup = group;
    loader->loadingSlider = slider;
    return loader;
}

void LoadUiAsync::Awake() {
    live = this;
}

void LoadUiAsync::OnDestroy() {
    // Clears the reference only if it still points here, so an older screen going away cannot
    // unmark a newer one.
    if (live.Get() == this) live.Reset();
}

void LoadUiAsync::Start() {
    StartCoroutine(LoadRoutine());
}

// Each step adds 0.01 to 0.03, on average 0.02 per 0.02 s, so about 50 steps fill the bar in a
// second; the extremes are 34 and 100 steps. The value is random and has no link to how far the
// scene load really is.
engine::Routine LoadUiAsync::ProgressRoutine() {
    float value = 0;
    while (value < 1) {
        value += PROGRESS_STEP * engine::Random::Range(1.0f, 3.0f);
        if (engine::Slider* s = loadingSlider.Get()) s->SetValue(value);
        co_await engine::WaitForSecondsRealtime{PROGRESS_WAIT};
    }
    progressDone = true;
}

engine::Routine LoadUiAsync::LoadRoutine() {
    // Must come before the load: the game scene replaces the boot scene, and this routine has to
    // outlive it.
    engine::DontDestroyOnLoad(GetGameObject());
    co_await engine::NextFrame{};

    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(GAME_SCENE);
    progressDone = false;
    StartCoroutine(ProgressRoutine());
    {
        engine::WaitUntil w{[this] { return progressDone; }};
        co_await std::move(w);
    }
    // The bar and the load are independent, so a full bar may still have to wait here.
    while (!op->IsDone())
        co_await engine::NextFrame{};
    if (op->Failed()) GameLog::LogError("the game scene could not be loaded");
    if (firstTimeLoad.Value()) firstTimeLoad.SetValue(false);

    // The level loader marks the level loaded; a level that never loads keeps the screen up, said once.
    const double waitStart = engine::Time::UnscaledTime();
    bool warned = false;
    while (true) {
        // Looked up again each frame, so a missing instance only means more waiting.
        Ads::GDPRScript* gdpr = Ads::GDPRScript::Instance();
        if (gdpr && gdpr->isLoadLevelSuccess) break;
        if (!warned && engine::Time::UnscaledTime() - waitStart > LEVEL_WAIT_WARNING) {
            warned = true;
            GameLog::LogError("the current level has not loaded; the loading screen keeps waiting");
        }
        co_await engine::NextFrame{};
    }

    if (PersistentData::SessionCount().Value() <= 0) {
        if (firstPlay) firstPlay();
        PersistentData::FirstActiveTime().SetValue(etc::DateTimeText::Format(etc::DateTimeText::UtcNow()));
    } else if (PanelHome* home = PanelHome::gInstance()) {
        home->SShow();
    }
    // Counted after the choice above, which tests the old value: 0 takes the first play and saves
    // 1, so the next run opens home.
    PersistentData::SessionCount().SetValue(PersistentData::SessionCount().Value() + 1);

    // The fade ends after this routine has returned, so the callback holds a Ref and does nothing
    // if the object is already gone.
    engine::Ref<engine::GameObject> self = GetGameObject();
    auto finish = [self] {
        GameLog::Log("load complete");
        if (self) engine::Destroy(self.Get());
    };
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::Tweens::Fade(group, 0.0f, FADE_OUT).OnComplete(finish);
    } else {
        finish();
    }
}

}  // namespace nUI::nBoot
