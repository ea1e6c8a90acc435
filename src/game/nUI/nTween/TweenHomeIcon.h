#pragma once
// Points flying into a feature's home icon: up to five copies of the item icon
// scattered round the target fly in one after another; the first arrival starts
// the target's squeeze, the last one ends the effect.
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nTween/TweenUI.h"

namespace nUI::nTween {

class TweenHomeIcon : public TweenUI {
public:
    static constexpr std::array<float, 3> FLY_DELAY{0.4f, 0.8f, 1.2f};

    std::string _prefab = "TweenHomeIconItem";  // one flying icon (with a clip)
    engine::Vector2 prefabAnchor;               // where the copies gather round
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> valueTxt;
    engine::Ref<engine::Animation> valueAnim;
    engine::Ref<engine::GameObject> _fx;
    int MAX_SPAWN = 5;
    std::vector<engine::Ref<engine::GameObject>> spawnedGameObject;
    int punchScaleCount = 0;
    engine::Ref<engine::Transform> _endPoint;

    // 1 to 3 icons 0.4 s apart, 4 icons 0.3 s, 5 icons 0.24 s.
    static float GetDelay(int n);
    static engine::Vector2 GetRandomAnchorPosition(engine::Vector2 centre);

    void Setup(const std::string& sprite, int value, engine::Transform* endPoint) override;
    void Play() override;
    void PressButton();

protected:
    void LateUpdate() override;

private:
    engine::Routine IEPlay();
};

}  // namespace nUI::nTween
