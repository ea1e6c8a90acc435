// Writes a burst of preferences into a data folder until it is killed, so
// that a test can SIGKILL it mid-write. After each write has returned it
// reports the write's number (4 bytes) on standard output.
//   prefs_writer DATA_DIR
// Iteration i stores entry "k<i>" (string, int or float by i % 3) and then
// sets "counter" to i.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/PlayerPrefs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer DATA_DIR\n");
        return 2;
    }
    if (engine::PlayerPrefs::OpenFile(argv[1]) != engine::PrefsOpenStatus::Opened) return 1;
    for (int32_t i = 0; i < 10'000'000; ++i) {
        std::string key = "k" + std::to_string(i);
        switch (i % 3) {
            case 0:
                engine::PlayerPrefs::SetString(key, "value " + std::to_string(i));
                break;
            case 1:
                engine::PlayerPrefs::SetInt(key, i);
                break;
            default:
                engine::PlayerPrefs::SetFloat(key, static_cast<float>(i) + 0.5f);
                break;
        }
        engine::PlayerPrefs::SetInt("counter", i);
        if (write(STDOUT_FILENO, &i, sizeof i) != sizeof i) return 1;
    }
    return 0;
}
