#pragma once
// For fuzz targets whose input is a file the game reads: a scratch folder of
// this process's, emptied before each input, and the input written into it.
// Logging is silenced: the fuzzer's own report is all that should print.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace fuzzsupport {

// Writes the input as `name` in a fresh scratch folder and returns the folder.
inline std::filesystem::path WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = [&] {
        engine::Log::SetMinimumLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        fs::path d = fs::temp_directory_path() / ("fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        fs::remove(e.path(), ec);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return dir;
}

}  // namespace fuzzsupport
