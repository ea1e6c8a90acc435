// libFuzzer target over settings.json: the input is written as the file and
// read at start, as the game does; every declared key is then read typed.
// Nothing may crash, and the file left behind must read cleanly next time.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    using platform::Settings;
    static const fs::path dir = [] {
        // The fuzzer's own report is all that should print.
        engine::Log::SetMinimumLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        fs::path d = fs::temp_directory_path() / ("settings-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        fs::remove(e.path(), ec);
    std::ofstream(dir / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Settings::ResetForTests();
    Settings::Declare("remoteConfigSource", "");
    Settings::Declare("developer_password", "", true);
    Settings::Declare("retries", 3);
    if (!Settings::Load(dir.string())) __builtin_trap();
    (void)Settings::GetString("remoteConfigSource");
    (void)Settings::GetString("retries");
    (void)Settings::GetInt("retries");
    (void)Settings::GetInt("remoteConfigSource");
    (void)Settings::Describe();
    // What the first start left must read again without a rewrite.
    if (!Settings::Load(dir.string())) __builtin_trap();
    return 0;
}
