/*
 * Puts the game into a known player's state before a staged boot, and clears home after it. The
 * date is set and the calendar installed before the saved values are written, since the next
 * gift's time is counted from now.
 */
#include "app/StagedPlayer.h"

#include <chrono>

#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"

namespace app {

using nGame::nData::PersistentData;

engine::ManualCalendar& StagedCalendar() {
    // A function's static lives until the program ends, so the pointer handed to
    // Clock::SetCalendar outlasts the shot.
    static engine::ManualCalendar calendar;
    return calendar;
}

void StageReturningPlayer(const char* iso, int level, const char* name, bool dailyGiftTaken) {
    auto t = etc::DateTimeText::Parse(iso);
    StagedCalendar().Set(engine::UtcTime{t->time_since_epoch()});
    engine::Clock::SetCalendar(&StagedCalendar());
    PersistentData::Init();
    PersistentData::SessionCount().SetValue(3);
    PersistentData::PlayingLevel().SetValue(level);
    PersistentData::UserName().SetValue(etc::Text{name});
    if (!dailyGiftTaken) return;
    PersistentData::CountDailyReward().SetValue(4);
    PersistentData::NextFreeDailyRewardTime().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours{1}));
}

void CloseAllOverHome() {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    // A bounded number, so a panel that will not hide cannot hold the staging.
    for (int i = 0; gui && i < 8; ++i) {
        lib::qvm::PanelUI* top = gui->TopPanel();
        // Home itself must stay, so the loop ends when it is on top.
        if (!top || top == nUI::PanelHome::gInstance()) return;
        top->HHide();
    }
}

}  // namespace app
