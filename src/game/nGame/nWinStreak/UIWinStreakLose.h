#pragma once
// The bar on the lose screen that drains the streak about to be lost: the count runs down to 0, rests, and
// runs again while the bar shows; the next milestone sits above it. Hidden while the win streak is not active.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIWinStreakLose : public engine::Component {
public:
    static constexpr float BACKGROUND_Y = -166;
    static constexpr float PAUSE = 0.5f;
    static constexpr float DRAIN_TIME = 1;
    static constexpr float REST = 2;

    engine::Ref<engine::GameObject> content;  // everything below: hidden while the event is off
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> topMilestone;
    engine::Ref<engine::Label> topMilestoneTxt;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::RectTransform> progress;
    engine::Ref<engine::Label> progressTxt;
    engine::Ref<engine::GameObject> shadow;
    int winStreak = 0;
    float maxHeight = 0;

    void Init(int win);
    void Play();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(float value);
    engine::Tween tween;
};
