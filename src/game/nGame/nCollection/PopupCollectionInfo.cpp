/*
 * Turns the strip's endless page ids into set numbers, keeps the page label in step and reports
 * the set on view as seen. Opening moves the strip and sets the label at once; after that each
 * completed snap does the label and the report.
 */
#include "game/nGame/nCollection/PopupCollectionInfo.h"

#include <cstdio>

#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"

namespace KRV::Collection {

int PopupCollectionInfo::WrapSet(int id, int setCount) {
    if (setCount <= 0) return 0;
    // The remainder takes the sign of id in C++, so with 12 sets -1 gives -1 and is lifted to 11,
    // the last set.
    const int k = id % setCount;
    return k < 0 ? k + setCount : k;
}

std::string PopupCollectionInfo::PageLabel(int shown, int setCount) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d", shown, setCount);
    return text;
}

void PopupCollectionInfo::Start() {
    PopupUI<PopupCollectionInfo>::Start();
    engine::Ref<PopupCollectionInfo> self(this);
    if (scrollView)
        scrollView->onSnapComplete = [self] {
            if (PopupCollectionInfo* p = self.Get()) p->SnapComplete();
        };
}

void PopupCollectionInfo::OpenSet(int setId) {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    const int count = data ? data->TotalSet() : 0;
    if (scrollView) scrollView->SetId(setId);
    if (txtPage) txtPage->SetText(PageLabel(WrapSet(setId, count) + 1, count));
}

void PopupCollectionInfo::SnapComplete() {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (!data || !scrollView) return;
    const int count = data->TotalSet();
    // The strip's id is negated before wrapping: -3 stands for set 3 and reads "04/12".
    const int shown = WrapSet(-scrollView->CurrentID(), count);
    if (txtPage) txtPage->SetText(PageLabel(shown + 1, count));
    data->ViewCard(shown);
}

void PopupCollectionInfo::HHide() {
    // The set on view is marked seen before the panel refreshes, so its rows already reflect that.
    SnapComplete();
    if (CollectionManager* m = CollectionManager::Instance()) m->RefreshPanelCollection();
    PopupUI<PopupCollectionInfo>::HHide();
}

}  // namespace KRV::Collection
