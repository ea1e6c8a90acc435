#pragma once
// The set pages: every set side by side on an endless strip, one page per set,
// with the page label. The set snapped to has its new cards seen, and so has
// the set the pages close on; closing refreshes the panel's rows.
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIInfinityScrollView.h"

namespace KRV::Collection {

class PopupCollectionInfo : public lib::qvm::PopupUI<PopupCollectionInfo> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupCollectionInfo";

    engine::Ref<lib::qvm::UIInfinityScrollView> scrollView;
    engine::Ref<engine::Label> txtPage;

    void OpenSet(int setId);
    void SnapComplete();
    void HHide() override;
    // The set a page id stands for: id modulo the set count, negative ids from the end.
    static int WrapSet(int id, int setCount);
    // "01/12"
    static std::string PageLabel(int shown, int setCount);

protected:
    void Start() override;
};

}  // namespace KRV::Collection
