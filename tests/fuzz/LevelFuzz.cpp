// libFuzzer target over the level reader, validator and builder: any input
// must be refused or read cleanly, never crash, never hang. A level that
// passes is built into a fresh runtime and stepped once.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Runtime.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "game/nGame/nLevel/LevelReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nGame::nLevel;
    static const BarShapeCatalogue& shapes = BarShapeCatalogue::Default();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelReadResult r = LevelReader::Read(text, "fuzz.json", shapes);
    if (r.Ok() != r.problems.empty()) __builtin_trap();
    if (r.Ok()) {
        engine::Runtime::Reset();
        LevelBuilder::Build(*r.level, "fuzz", nullptr, {}, shapes);
        engine::Runtime::Get().Step(0.02);
        engine::Runtime::Reset();
    }
    return 0;
}
