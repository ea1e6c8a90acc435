#pragma once
// The pages of the rating popup: the stars a player picks from (page 1), the
// feedback page that shows the chosen stars (page 2), and one star.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/PointerEvents.h"

namespace nRateSystem {

class StarRateItem : public engine::Component, public engine::IPointerClickHandler {
public:
    int starCount = 0;  // its position, from 1
    engine::Ref<engine::GameObject> light;
    std::function<void(int)> onSelect;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void SetLight(bool isLight);
};

class PopupRate1 : public engine::Component {
public:
    std::vector<engine::Ref<StarRateItem>> stars;
    int starCount = 0;

    void InitStar();
    void ClickStar(int n);
    void SetStar(int n);
    void OnClickOK();
    // Rates after a second of real time (kept for a page that rates on the tap itself).
    engine::Routine corouDelay(int n);

protected:
    void Awake() override;
};

class PopupRate2 : public engine::Component {
public:
    std::vector<engine::Ref<StarRateItem>> stars;

    void ClickStar(int n);
    // Nothing typed here is kept or sent; the thanks page follows.
    void ClickSend();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace nRateSystem
