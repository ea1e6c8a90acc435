// libFuzzer target over the remote configuration: the values document as a
// server or file would send it, then every value through the readers the game
// applies to it (records, record lists, typed reads). Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "game/nGame/nRemoteConfig/RemoteRecords.h"
#include "platform/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nGame::nRemoteConfig;
    std::map<std::string, std::string> values;
    std::string error;
    if (!platform::LocalRemoteConfigService::ParseValues(std::string(reinterpret_cast<const char*>(data), size), values,
                                                         error))
        return 0;
    for (const auto& [key, text] : values) {
        platform::ConfigValue v{text, platform::ValueSource::Remote};
        (void)v.LongValue();
        (void)v.DoubleValue();
        (void)v.BoolValue();
        MonetData monet;
        ReviveRemote revive;
        BlendedUserCountry blended;
        std::vector<MonetData> monets;
        std::vector<LevelData> levels;
        std::vector<GiftcodeData> codes;
        (void)etc::ParseRecord(text, monet, error);
        (void)etc::ParseRecord(text, revive, error);
        (void)etc::ParseRecord(text, blended, error);
        (void)etc::ParseRecordList(text, monets, error);
        (void)etc::ParseRecordList(text, codes, error);
        if (etc::ParseRecordList(text, levels, error))
            for (const auto& l : levels)
                if (l.id_level < 0 || l.id_level > LEVEL_MAX) __builtin_trap();
    }
    return 0;
}
