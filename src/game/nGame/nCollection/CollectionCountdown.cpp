/*
 * Rewrites a label with the collection's remaining time until none is left, looking up both the
 * handler and the label again after each wait, since either may be gone by then; a missing handler
 * ends the loop.
 */
#include "game/nGame/nCollection/CollectionCountdown.h"

#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"

namespace KRV::Collection {

engine::Routine CollectionCountdown(engine::Ref<engine::Label> label) {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    int64_t left = data ? data->TimeLeft() : 0;
    while (left > 0) {
        if (engine::Label* l = label.Get()) l->SetText(etc::Utility::ConvertTime(static_cast<int>(left)));
        co_await etc::ClockExtension::GetClockUpdateTime(static_cast<float>(left));
        data = CollectionManager::DataHandler();
        left = data ? data->TimeLeft() : 0;
    }
}

}  // namespace KRV::Collection
