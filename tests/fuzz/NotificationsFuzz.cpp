// libFuzzer target over the notification schedule: the input is the saved
// schedule file at start; the service then schedules, delivers and saves as
// the game does. Nothing may crash, and ids stay positive.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzFile.h"
#include "engine/Clock.h"
#include "platform/Notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file =
        (fuzzsupport::WriteInput("notifications.json", data, size) / "notifications.json").string();
    platform::LocalNotificationService svc(file);
    svc.RegisterChannel({"c", "C", "", ""});
    int id = svc.Send("t", "x", engine::Clock::UtcNow() + std::chrono::hours(1), "c");
    if (id <= 0) __builtin_trap();
    svc.OnApplicationPause(true);
    svc.OnApplicationPause(false);
    svc.Poll();
    svc.CancelAllScheduled();
    return 0;
}
