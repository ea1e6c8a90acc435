/*
 * Runs a full-screen cover that fades in, calls an action and fades out again. SetData stores the
 * action and the skip flags, SShow raises the cover and starts CompleteAfter, and Complete runs
 * the action and then calls HHide unless the close is skipped. SetData has to come before SShow,
 * and its flags stay in force for later shows until it is called again.
 */
#include "game/nUI/nBoot/UISceneTransition.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace nUI::nBoot {

UISceneTransition* UISceneTransition::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("UISceneTransition", parent);
    // Under a parent the cover draws on the parent's canvas and SORTING_ORDER is not applied.
    if (!parent) {
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    }
    engine::GameObject* cover = engine::GameObject::CreateUI("Cover", root);
    auto* rt = cover->GetRectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* image = cover->AddComponent<engine::Image>();
    image->color = engine::Color::FromRgba32(0x1F, 0x4E, 0x86);
    auto* group = cover->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    cover->SetActive(false);
    auto* t = root->AddComponent<UISceneTransition>();
    t->canvasG = group;
    return t;
}

void UISceneTransition::Awake() {
    instanceRef = this;
    PanelUI::Awake();
    // The cover is drawn opaque; its group's alpha is the fade.
    if (panelGroup)
        if (auto* image = panelGroup->GetComponent<engine::Image>()) image->color.a = 1;
}

void UISceneTransition::OnDestroy() {
    if (instanceRef.Get() == this) instanceRef.Reset();
}

void UISceneTransition::SetData(std::function<void()> complete, bool skipOpen, bool skipClose) {
    onComplete = std::move(complete);
    skipOpenAnim = skipOpen;
    skipCloseAnim = skipClose;
}

void UISceneTransition::SShow() {
    engine::CanvasGroup* group = canvasG.Get();
    if (group) {
        // A fade left from an earlier show or hide would keep writing alpha against the new one.
        engine::TweenManager::Kill(group);
        group->alpha = 0;
    }
    if (completion) StopCoroutine(std::exchange(completion, {}));
    if (skipOpenAnim) {
        if (group) group->alpha = 1;
        PanelUI::SShow();
        // Without a fade the wait runs on game time; the fading path below uses real time for
        // both, so it goes on while game time is stopped.
        completion = StartCoroutine(CompleteAfter(false));
        return;
    }
    PanelUI::SShow();
    if (group) engine::Tweens::Fade(group, 1.0f, FADE_IN).SetEase(engine::Ease::OutQuad).SetIndependentUpdate();
    completion = StartCoroutine(CompleteAfter(true));
}

engine::Routine UISceneTransition::CompleteAfter(bool realtime) {
    if (realtime) {
        co_await engine::WaitForSecondsRealtime{COMPLETE_AFTER};
    } else {
        co_await engine::WaitForSeconds{COMPLETE_AFTER};
    }
    // Dropped before the action runs: if the action calls SShow, that must not stop the very
    // routine it is being called from.
    completion = {};
    Complete();
}

void UISceneTransition::Complete() {
    if (onComplete) {
        // Cleared first: the action may set up the next transition.
        auto action = std::exchange(onComplete, nullptr);
        action();
    }
    if (!skipCloseAnim) HHide();
}

void UISceneTransition::HHide() {
    engine::CanvasGroup* group = canvasG.Get();
    if (group) {
        engine::TweenManager::Kill(group);
        group->alpha = 1;
    }
    // The base panel is shown first so that the fade-out has something visible to work on; it is
    // hidden for real 0.35 s later, after delay and fade.
    PanelUI::SShow();
    if (!group) {
        PanelUI::HHide();
        return;
    }
    engine::Ref<UISceneTransition> self = this;
    engine::Tweens::Fade(group, 0.0f, FADE_OUT)
        .SetDelay(FADE_OUT_DELAY)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
            if (self) self->PanelUI::HHide();
        });
}

}  // namespace nUI::nBoot
