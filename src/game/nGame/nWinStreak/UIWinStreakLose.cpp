/*
 * Runs a looping drain on one tweened value. OnEnable decides whether the bar shows and passes the
 * saved streak to Init, which stores the height and count that Show later scales. Play tweens from
 * 1 to 0 through Show, then books a delayed call that starts Play again, so the loop lasts until
 * OnDisable kills it.
 */
#include "game/nGame/nWinStreak/UIWinStreakLose.h"

#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"

void UIWinStreakLose::OnEnable() {
    auto* config = KRV::Winstreak::WinstreakManager::DataHandler();
    const bool active = config && config->IsActive();
    if (engine::GameObject* c = content.Get()) c->SetActive(active);
    if (active) Init(nGame::nData::PersistentData::WinStreak().Value());
}

void UIWinStreakLose::OnDisable() {
    tween.Kill();
    // The restart after the rest is not held in `tween`; it carries this component as its target,
    // so this kill reaches it.
    engine::TweenManager::Kill(this);
}

void UIWinStreakLose::Init(int win) {
    // Half the bar, to match the 0.5 fill in Show: a bar 600 high gives 300, and at value 0.5 both
    // the quarter fill and the marker stand at 150.
    maxHeight = fillBar ? fillBar->GetRectTransform()->sizeDelta.y / 2 : 0;
    winStreak = win;
    auto* config = KRV::Winstreak::WinstreakManager::DataHandler();
    const int next = config ? config->GetNearestMilestone(win) : 0;
    if (topMilestone) {
        topMilestone->GetGameObject()->SetActive(next > 0);
        topMilestone->anchoredPosition = {0, maxHeight + 150};
    }
    if (topMilestoneTxt) topMilestoneTxt->SetText(std::to_string(next));
    if (win > 0) {
        Play();
        return;
    }
    // A streak of 0 has nothing to drain, so the end pose is set directly and no tween starts.
    if (background) background->anchoredPosition = {0, BACKGROUND_Y};
    if (topMilestone) topMilestone->anchoredPosition = {0, 150};
    if (fillBar) fillBar->SetFillAmount(0);
    if (progress) progress->anchoredPosition = {0, 0};
    if (progressTxt) progressTxt->SetText(std::to_string(win));
    if (shadow) shadow->SetActive(true);
}

void UIWinStreakLose::Show(float value) {
    if (background) background->anchoredPosition = {0, BACKGROUND_Y - maxHeight * value};
    if (fillBar) fillBar->SetFillAmount(0.5f * value);
    if (progress) progress->anchoredPosition = {0, maxHeight * value};
    if (progressTxt)
        progressTxt->SetText(std::to_string(etc::Utility::RoundToInt(static_cast<double>(winStreak) * value)));
}

void UIWinStreakLose::Play() {
    Show(1);
    if (shadow) shadow->SetActive(false);
    tween.Kill();
    engine::Ref<UIWinStreakLose> self(this);
    tween = engine::Tweens::Virtual(
                1, 0, DRAIN_TIME,
                [self](float v) {
                    if (UIWinStreakLose* bar = self.Get()) bar->Show(v);
                },
                this)
                .SetDelay(PAUSE)
                .SetEase(engine::Ease::InOutCubic)
                .OnComplete([self] {
                    UIWinStreakLose* bar = self.Get();
                    if (!bar) return;
                    if (bar->shadow) bar->shadow->SetActive(true);
                    engine::Tweens::DelayedCall(
                        REST,
                        [self] {
                            // If the bar was hidden during the rest the loop stops here; the next
                            // OnEnable starts a new one.
                            if (UIWinStreakLose* b = self.Get(); b && b->GetGameObject()->ActiveInHierarchy())
                                b->Play();
                        },
                        false, bar);
                });
}
