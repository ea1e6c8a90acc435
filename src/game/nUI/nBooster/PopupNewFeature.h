#pragma once
// A board feature met for the first time at this level: its picture and name.
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nBooster {

class PopupNewFeature : public lib::qvm::PopupUI<PopupNewFeature> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupNewFeature";

    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::Image> imgIcon;

    // Never during a special level.
    void Show(nGame::nConfig::TypeFeature feature);
    void GetIt();

    static PopupNewFeature* Open(nGame::nConfig::TypeFeature feature);
    static void RegisterTemplate();
};

}  // namespace nUI::nBooster
