#pragma once
// The collection's intro, once a cycle: what the collection is and its time
// left. Dismissing it starts the cycle with one free card_pack_3.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Collection {

class PopupCollectionIntro : public lib::qvm::PopupUI<PopupCollectionIntro> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupCollectionIntro";

    engine::Ref<engine::Label> txtTimeCounter;

    void SShow() override;
    void OnClickStart() { HHide(); }
    void OnClickClose() { HHide(); }
    void HHide() override;

private:
    engine::RoutineHandle countdown;
};

}  // namespace KRV::Collection
