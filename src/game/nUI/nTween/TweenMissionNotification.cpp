/*
 * Shows queued mission entries one after another on a single reused banner. Play marks the effect
 * as playing and starts one coroutine, which takes the front entry, resets the widgets through
 * SetupData and waits for each animation step before the next. The queue is looked at again after
 * each entry, so one added while the banner runs is still shown. An empty queue leads to End,
 * which destroys the banner's object.
 */
#include "game/nUI/nTween/TweenMissionNotification.h"

#include <charconv>
#include <cmath>

#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/GameLog.h"

namespace nUI::nTween {

// Takes rect from the canvas group's object and makes the banner transparent, so nothing shows
// before the first slide in.
void TweenMissionNotification::Awake() {
    if (engine::CanvasGroup* group = canvas.Get()) {
        rect = group->GetGameObject()->GetRectTransform();
        group->alpha = 0;
    }
}

void TweenMissionNotification::Setup(const std::string&, int, engine::Transform*) {
    GameLog::LogWarning("Do not use this setup");
}

// to_chars writes no terminating zero, so the string is built from the start of the buffer to
// result.ptr. The shortest form of a float fits well within 32 characters.
std::string TweenMissionNotification::ShortText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Puts the widgets back to their starting state, because the entry before left the bar scaled to
// zero and the tick showing. Widgets that are not set are skipped.
void TweenMissionNotification::SetupData(const MissionNotificationData& data) {
    if (engine::Image* image = iconImg.Get()) image->sprite = data.icon;
    if (engine::Label* label = txtDescription.Get()) label->SetText(data.description);
    if (nWidget::CustomSlider* bar = slider.Get()) {
        bar->SetFillAmount(0);
        bar->GetTransform()->SetLocalScale(engine::Vector3::One());
    }
    if (engine::Label* label = sliderMax.Get()) label->SetText("/" + ShortText(data.maxValue));
    if (engine::Label* label = sliderProgress.Get()) label->SetText("0");
    if (engine::GameObject* mark = tick.Get()) mark->SetActive(false);
    if (engine::RectTransform* r = rect.Get()) r->anchoredPosition.y = HIDDEN_Y;
    if (engine::CanvasGroup* group = canvas.Get()) group->alpha = 0;
}

void TweenMissionNotification::Play() {
    TweenUI::Play();
    StartCoroutine(IEPlay());
}

// The lambda holds its own copy of the tween handle. The wait ends as soon as the tween is no
// longer active.
engine::WaitWhile TweenMissionNotification::Until(engine::Tween t) {
    return engine::WaitWhile{[t] { return t.IsActive(); }};
}

engine::Routine TweenMissionNotification::IEPlay() {
    for (;;) {
        if (notificationDatas.empty()) {
            End();
            co_return;
        }
        // Copied rather than referenced, because pop_front destroys the queue's element while the
        // data is still needed for the rest of the round.
        const MissionNotificationData data = notificationDatas.front();
        notificationDatas.pop_front();
        SetupData(data);

        // Slide and fade both take 0.2 s, so waiting for the slide covers the two.
        engine::Tween slideIn = engine::Tweens::AnchorPosY(rect.Get(), SHOWN_Y, 0.2f).SetEase(engine::Ease::OutBack);
        engine::Tweens::Fade(canvas.Get(), 1, 0.2f).SetEase(engine::Ease::InOutSine);
        co_await Until(slideIn);

        engine::Ref<TweenMissionNotification> self(this);
        const float maxValue = data.maxValue;
        engine::Tween fill = engine::Tweens::Virtual(
                                 0, 1, 0.75f,
                                 [self, maxValue](float v) {
                                     TweenMissionNotification* banner = self.Get();
                                     if (!banner) return;
                                     if (auto* bar = banner->slider.Get()) bar->SetFillAmount(v);
                                     // The count is rounded down: with a target of 3, v = 0.5
                                     // gives 1.5 and shows "1", and "3" appears only when v
                                     // reaches 1.
                                     if (auto* label = banner->sliderProgress.Get())
                                         label->SetText(std::to_string(static_cast<int>(std::floor(maxValue * v))));
                                 },
                                 this)
                                 .SetEase(engine::Ease::InOutSine);
        co_await Until(fill);

        engine::Transform* barTransform = slider ? slider->GetTransform() : nullptr;
        engine::Tween shrink = engine::Tweens::Scale(barTransform, 0.0f, 0.5f).SetEase(engine::Ease::InBack);
        co_await Until(shrink);

        if (engine::GameObject* mark = tick.Get()) mark->SetActive(true);
        // The 0.2 s delay and the 0.2 s slide leave the tick up for 0.4 s in all; the fade has the
        // same timing.
        engine::Tween slideOut =
            engine::Tweens::AnchorPosY(rect.Get(), HIDDEN_Y, 0.2f).SetDelay(0.2f).SetEase(engine::Ease::InBack);
        engine::Tweens::Fade(canvas.Get(), 0, 0.2f).SetDelay(0.2f).SetEase(engine::Ease::InOutSine);
        co_await Until(slideOut);
        // A pause after each entry, the last one included, before the queue is looked at again.
        // One entry takes about 0.2 + 0.75 + 0.5 + 0.4 + 0.5 = 2.35 s.
        co_await engine::WaitForSeconds{0.5f};
    }
}

}  // namespace nUI::nTween
