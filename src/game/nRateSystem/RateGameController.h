#pragma once
// The rating popup: page 1 asks for stars (five lit when it opens), page 2
// asks for feedback, page 3 thanks. Five stars go to the store's review flow;
// one, two or five stars stop further prompts, three or four do not.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/nRateSystem/AppRating.h"
#include "game/nRateSystem/RatePages.h"
#include "lib/qvm/PopupUI.h"

namespace nRateSystem {

class RateGameController : public lib::qvm::PopupUI<RateGameController> {
public:
    static constexpr const char* TEMPLATE = "RateGameController";
    static constexpr int STAR_COUNT = 5;

    engine::Ref<AppRating> rating;
    engine::Ref<engine::GameObject> popup1, popup2, popup3;

    void SShow() override;
    void ShowPopup(int id);
    void RateGame(int star);
    void RateAndReview();
    void ClickX();

    // Shows the popup, creating it on first use.
    static RateGameController* Open();
    static void RegisterTemplate();
};

}  // namespace nRateSystem
