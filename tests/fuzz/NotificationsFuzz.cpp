// libFuzzer target over the notification schedule: the input is the saved
// schedule file at start; the service then schedules, delivers and saves as
// the game does. Nothing may crash, and ids stay positive.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/Notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        // The fuzzer's own report is all that should print.
        engine::Log::SetMinimumLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        fs::path d = fs::temp_directory_path() / ("notifications-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        fs::remove(e.path(), ec);
    const std::string file = (dir / "notifications.json").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
