// libFuzzer target over settings.json: the input is written as the file and
// read at start, as the game does; every declared key is then read typed.
// Nothing may crash, and the file left behind must read cleanly next time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzFile.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::Settings;
    const auto dir = fuzzsupport::WriteInput("settings.json", data, size);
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
