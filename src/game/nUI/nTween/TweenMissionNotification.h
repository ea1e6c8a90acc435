#pragma once
// The mission progress banner: slides in, fills its bar to the mission's
// target, ticks, slides out, and goes on with the next queued entry; when the
// queue is empty it ends. Fed through AddNotification, not Setup.
#include <deque>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nTween/TweenUI.h"
#include "game/nUI/nWidget/CustomSlider.h"

namespace nUI::nTween {

struct MissionNotificationData {
    std::string icon;
    std::string description;
    float maxValue = 0;  // the mission's target
};

class TweenMissionNotification : public TweenUI {
public:
    static constexpr float SHOWN_Y = -188.67f;
    static constexpr float HIDDEN_Y = 200;

    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Label> txtDescription;
    engine::Ref<nWidget::CustomSlider> slider;
    engine::Ref<engine::Label> sliderProgress;
    engine::Ref<engine::Label> sliderMax;
    engine::Ref<engine::GameObject> tick;
    std::deque<MissionNotificationData> notificationDatas;
    engine::Ref<engine::RectTransform> rect;

    void AddNotification(const MissionNotificationData& data) { notificationDatas.push_back(data); }
    void Setup(const std::string& sprite, int value, engine::Transform* endPoint) override;
    void SetupData(const MissionNotificationData& data);
    void Play() override;

    // The shortest text of a float: 3 -> "3", 2.5 -> "2.5".
    static std::string ShortText(float value);

protected:
    void Awake() override;

private:
    engine::Routine IEPlay();
    static engine::WaitWhile Until(engine::Tween t);
};

}  // namespace nUI::nTween
