#pragma once
// A fresh game state for every test: an empty memory preference store, a fixed
// UTC date, in-memory analytics and crash reporter, a ready tracker, an empty
// event bus, the saved-state registry initialised, and texts in English from
// the shipped sheets.
#include <chrono>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/GameLog.h"
#include "game/Tracker/TrackerController.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "platform/Analytics.h"
#include "platform/CrashReporter.h"
#include "support/EngineFixture.h"

namespace gametest {

// "2025-03-12T10:00:00Z" style text to an instant; fails the test on a typo.
inline etc::DateTime At(const std::string& iso) {
    auto t = etc::DateTimeText::Parse(iso);
    EXPECT_TRUE(t.has_value()) << iso;
    return t.value_or(etc::DateTime{});
}

class GameFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::UseMemoryStore();
        SetNow("2025-03-12T10:00:00Z");  // a Wednesday
        analytics = std::make_shared<platform::MemoryAnalytics>();
        platform::Analytics::Set(analytics);
        crashes = std::make_shared<platform::MemoryCrashReporter>();
        platform::CrashReporter::Set(crashes);
        GameLog::IsEnableLog = false;
        Ads::CheckLocationManager::IsLocationChina = false;
        Ads::CheckLocationManager::LocationCode.clear();
        nGame::nGameEvent::EventDispatcher::Clear();
        tracker = engine::GameObject::Create("Tracker")->AddComponent<Analytics::TrackerController>();
        tracker->Init();
        analytics->Clear();  // the user id the tracker sets at creation
        nGame::nData::PersistentData::Init();
    }
    void TearDown() override {
        nGame::nGameEvent::EventDispatcher::Clear();
        platform::Analytics::Set(nullptr);
        platform::CrashReporter::Set(nullptr);
        engine::PlayerPrefs::UseMemoryStore();
        EngineFixture::TearDown();
    }

    void SetNow(const std::string& iso) { calendar.Set(engine::UtcTime{At(iso).time_since_epoch()}); }
    void AdvanceSeconds(double s) { calendar.AdvanceSeconds(s); }
    static std::string Now() { return etc::DateTimeText::Format(etc::DateTimeText::UtcNow()); }

    std::shared_ptr<platform::MemoryAnalytics> analytics;
    std::shared_ptr<platform::MemoryCrashReporter> crashes;
    Analytics::TrackerController* tracker = nullptr;
};

}  // namespace gametest
