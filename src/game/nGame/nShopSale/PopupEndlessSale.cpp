/*
 * Shows a moving window on the chain: slot i holds the pack at saved progress + i. SShow records
 * the places on the road, clears what an earlier shift left behind, starts the countdown and lets
 * Refresh fill the slots. Once progress has moved on, ShiftPacks runs Shift, which slides the
 * items one place along and then calls Refresh to set every slot from the saved progress again.
 */
#include "game/nGame/nShopSale/PopupEndlessSale.h"

#include "engine/RectTransform.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using namespace SaleParts;

namespace {
constexpr float LOCK_BREAK_TIME = 1.0f;
constexpr float ROAD_END_TIME = 0.17f;
}  // namespace

void PopupEndlessSale::SShow() {
    if (RemoteConfigControl::endless_sale == 0) return;
    // Taken once, before any shift has moved the items; a later reading could catch them off their
    // places. A missing item still adds an entry, so indices match those of sales.
    if (positions.empty())
        for (const engine::Ref<UIEndlessSaleItem>& item : sales)
            positions.push_back(item ? item->GetGameObject()->GetRectTransform()->anchoredPosition : engine::Vector2{});
    PopupUI::SShow();
    // A shift cut short by a hide must not leave the road blocked or running.
    if (shiftRoutine) StopCoroutine(shiftRoutine);
    shiftRoutine = {};
    SetInput(true);
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = StartCoroutine(Countdown());
    Refresh();
    SetShown(lockBreak, false);
    StopRoad();
}

void PopupEndlessSale::HHide() {
    PopupUI::HHide();
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
}

void PopupEndlessSale::Refresh() {
    SaleDataHandler* data = Data();
    const int count = data ? static_cast<int>(data->endlessSaleConfig.packs.size()) : 0;
    const int progress = PersistentData::EndlessSaleProgress().Value();
    for (int i = 0; i < static_cast<int>(sales.size()); ++i) {
        UIEndlessSaleItem* item = sales[i].Get();
        if (!item) continue;
        // With 10 packs and progress 7, slots 0 to 2 show packs 7 to 9 and the others hide; the
        // spare, at index 6, hides every time. Without data count is 0, so each slot hides before
        // data is used.
        if (i >= PACK_SHOW || progress + i >= count || progress + i < 0) {
            item->Hide();
            continue;
        }
        item->SetData(data->endlessSaleConfig.packs[progress + i],
                      i < static_cast<int>(positions.size()) ? positions[i] : engine::Vector2{});
    }
    UIEndlessSaleItem* first = sales.empty() ? nullptr : sales.front().Get();
    if (first) first->Unlock();
    // An empty front slot means no pack is left to take, so the popup closes itself.
    if (!first || first->IsHide()) HHide();
}

void PopupEndlessSale::ShiftPacks() {
    if (shiftRoutine) StopCoroutine(shiftRoutine);
    shiftRoutine = StartCoroutine(Shift());
}

void PopupEndlessSale::SetInput(bool on) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = on;
}

void PopupEndlessSale::StopRoad() {
    if (engine::Animation* road = roadAnim.Get()) {
        road->Stop();
        road->SetEnabled(false);
    }
}

// Expects progress to be advanced already. After pack 2 is taken progress is 3, while the slots
// still show packs 2 to 7; the spare then brings in pack 3 + 5 = 8 at the last place.
engine::Routine PopupEndlessSale::Shift() {
    SaleDataHandler* data = Data();
    const int count = data ? static_cast<int>(data->endlessSaleConfig.packs.size()) : 0;
    const int progress = PersistentData::EndlessSaleProgress().Value();
    SetInput(false);
    if (engine::Animation* road = roadAnim.Get()) {
        road->SetEnabled(true);
        road->Play(ROAD_CLIP);
    }
    if (UIEndlessSaleItem* first = sales.empty() ? nullptr : sales.front().Get()) first->AnimHide();
    const int spare = PACK_SHOW;
    if (data && progress + PACK_SHOW - 1 < count && spare < static_cast<int>(sales.size()) && sales[spare] &&
        positions.size() >= static_cast<size_t>(PACK_SHOW)) {
        sales[spare]->SetData(data->endlessSaleConfig.packs[progress + PACK_SHOW - 1], positions[PACK_SHOW - 1]);
        sales[spare]->AnimShow();
    }
    // Slot 0 is on its way out, so each later slot moves into the place before it.
    for (int i = 1; i < PACK_SHOW && i < static_cast<int>(sales.size()); ++i)
        if (UIEndlessSaleItem* item = sales[i].Get(); item && i - 1 < static_cast<int>(positions.size()))
            item->Move(positions[i - 1]);
    co_await engine::WaitForSeconds{UIEndlessSaleItem::MOVE_TIME};

    if (sales.size() > 1 && sales[1]) sales[1]->Unlock();
    // The items now stand one place ahead of their slots. Refresh gives each slot its own place
    // and pack again, so the front item is once more slot 0 and the spare is hidden for the next
    // shift.
    Refresh();
    const bool packsLeft = data && PersistentData::EndlessSaleProgress().Value() < count;
    if (packsLeft && lockBreak) {
        SetShown(lockBreak, true);
        co_await engine::WaitForSeconds{LOCK_BREAK_TIME};
        SetShown(lockBreak, false);
    }

    // Input returns before the closing road clip has played, but shiftRoutine is kept until after
    // it, so IsShifting stays true a little longer.
    SetInput(true);
    if (engine::Animation* road = roadAnim.Get()) road->Play(ROAD_ONCE_CLIP);
    co_await engine::WaitForSeconds{ROAD_END_TIME};
    StopRoad();
    shiftRoutine = {};
}

engine::Routine PopupEndlessSale::Countdown() {
    co_await CountDown(txtTime, [](const SaleDataHandler& d) { return d.TimeLeftEndlessSale(); });
    // Cleared before HHide, which would otherwise stop the very routine that is calling it.
    countdownRoutine = {};
    HHide();
}

}  // namespace KRV::Sale
