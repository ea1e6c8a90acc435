// libFuzzer target over the saved values: the input is stored as the text of
// every saved entry in turn and read back through its codec, as the game reads
// its store at every start. Nothing may crash; a value that does not read
// yields its default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/PlayerPrefs.h"
#include "game/nGame/nData/PersistentData.h"
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"

namespace {
void Quiet(const std::string&) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using nGame::nData::PersistentData;
    static const bool ready = [] {
        engine::PlayerPrefs::UseMemoryStore();
        PersistentData::Init();
        lib::qvm::PersistentDataObject::SetPrefsWarningHandler(&Quiet);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
#define SCREW_FUZZ_ENTRY(T, name, key, def)    \
    engine::PlayerPrefs::SetString(key, text); \
    (void)PersistentData::name().Value();      \
    engine::PlayerPrefs::DeleteKey(key);
    PERSISTENT_DATA_ENTRIES(SCREW_FUZZ_ENTRY)
#undef SCREW_FUZZ_ENTRY
    const int level = PersistentData::PlayingLevel().Value();
    if (level < 0 || level > PersistentData::MAX_LEVEL_POSITION) __builtin_trap();
    return 0;
}
