/*
 * Walks the card collection as a small state machine: Idle, Opening, Paging, ClosingPanel, Done.
 * OpenAtHome makes the first press, and repeated Act calls make the rest, choosing the button from
 * the screen on top and the current state. One call presses at most one button, and the state
 * follows the browse only when that press lands. NewVisit has to run first, because the state
 * starts out as Done.
 */
#include "playback/CollectionBrowser.h"

#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nCollection/PanelCollection.h"
#include "game/nGame/nCollection/PopupCollectionInfo.h"

namespace playback {

using KRV::Collection::CollectionDataHandler;
using KRV::Collection::CollectionManager;
using KRV::Collection::PanelCollection;
using KRV::Collection::PopupCollectionInfo;

bool CollectionBrowser::OpenAtHome(engine::GameObject* home) {
    if (state != State::Idle || !home) return false;
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (!CollectionManager::Instance() || !data || !data->IsCollectionActive() || !data->LoadedCollection() ||
        !CollectionManager::HasPanelCollection())
        return false;
    // A press that misses leaves the state at Idle, so a later call in the same visit can try
    // again.
    if (!press(home, "BtnCollection")) return false;
    // Whatever the button does (the panel, or a "Loading" note), this visit asks once.
    state = State::Opening;
    return true;
}

CollectionBrowser::Step CollectionBrowser::Act(lib::qvm::PanelUI* top, bool mayPress) {
    if (!top) return Step::NotMine;
    // A button not reachable yet (the screen still coming in) is waited for a while, then left
    // to the player's usual presses.
    auto pressed = [&](const std::string& name, State next) {
        if (!mayPress) return Step::Waiting;
        if (!Press(top, name)) {
            // Misses add up over calls until a press lands: 299 are waited out, and the 300th ends
            // the browse for this visit.
            if (++misses < MAX_MISSES) return Step::Waiting;
            state = State::Done;
            return Step::NotMine;
        }
        misses = 0;
        state = next;
        return Step::Pressed;
    };
    if (top == PanelCollection::gInstance()) {
        if (state == State::Opening) {
            CollectionDataHandler* data = CollectionManager::DataHandler();
            // One next-page press per set: with 3 sets, pagesLeft goes 3, 2, 1, and at 0 the popup
            // is closed instead.
            pagesLeft = data ? data->TotalSet() : 0;
            // The rows stand in set order: the first reachable one is the first set's.
            return pressed("SetRow", State::Paging);
        }
        if (state == State::ClosingPanel) {
            const Step step = pressed("BtnClose", State::Done);
            // Checked only once the close has landed, when every page press has been made.
            if (step == Step::Pressed) CheckNothingNew();
            return step;
        }
        return Step::NotMine;
    }
    if (PopupCollectionInfo* pages = PopupCollectionInfo::gInstance(); top == pages) {
        if (state != State::Paging) return Step::NotMine;
        if (pages->scrollView && pages->scrollView->IsMoving()) return Step::Waiting;
        if (pagesLeft > 0) {
            const Step step = pressed("BtnNext", State::Paging);
            if (step == Step::Pressed) --pagesLeft;
            return step;
        }
        return pressed("BtnClose", State::ClosingPanel);
    }
    return Step::NotMine;
}

void CollectionBrowser::CheckNothingNew() {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (!data) return;
    int fresh = 0;
    for (int s = 0; s < data->TotalSet(); ++s)
        fresh += data->GetNewCardInSet(s);
    if (fresh > 0) broken = "collection: " + std::to_string(fresh) + " card(s) still marked new after paging every set";
}

}  // namespace playback
