#pragma once
// One bot of a turbo race: its display name, the second of the race at which its
// score is taken, and its final score. Saved with the members "name",
// "updateTime", "maxPoint", in this order.
#include <nlohmann/json.hpp>
#include <string>

namespace KRV::TurboRace {

struct TurboRaceBotData {
    static constexpr const char* TYPE_NAME = "TurboRaceBotData";
    std::string name;
    int updateTime = 0;
    int maxPoint = 0;
    bool operator==(const TurboRaceBotData&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const TurboRaceBotData& b) {
    j = nlohmann::ordered_json{{"name", b.name}, {"updateTime", b.updateTime}, {"maxPoint", b.maxPoint}};
}
inline void from_json(const nlohmann::ordered_json& j, TurboRaceBotData& b) {
    b.name = j.value("name", std::string{});
    b.updateTime = j.value("updateTime", 0);
    b.maxPoint = j.value("maxPoint", 0);
}

}  // namespace KRV::TurboRace
