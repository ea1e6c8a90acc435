#pragma once
// One bot of a tournament: its display name and final score. Saved as a JSON
// object with the members "name" and "maxPoint", in this order.
#include <nlohmann/json.hpp>
#include <string>

namespace KRV::Tournament {

struct TournamentBotData {
    static constexpr const char* TYPE_NAME = "TournamentBotData";
    std::string name;
    int maxPoint = 0;
    bool operator==(const TournamentBotData&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const TournamentBotData& b) {
    j = nlohmann::ordered_json{{"name", b.name}, {"maxPoint", b.maxPoint}};
}
inline void from_json(const nlohmann::ordered_json& j, TournamentBotData& b) {
    b.name = j.value("name", std::string{});
    b.maxPoint = j.value("maxPoint", 0);
}

}  // namespace KRV::Tournament
