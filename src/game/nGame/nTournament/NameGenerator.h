#pragma once
// Display names for the events' bots: a given name and a family name of one
// country. The table is built once and never changes; entries keep their order,
// which is the order a random country is drawn in.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Dravik::Utility {

class NameGenerator {
public:
    struct Entry {
        std::string country;
        std::vector<std::string> givenNames;
        std::vector<std::string> familyNames;
    };

    // "Given Family" from that country's entry; "" when the country is empty or has no entry.
    // Takes the table's country names and the device's lower-case two-letter codes.
    static std::string GenerateRandomName(std::string_view country);
    static std::string GenerateRandomName(std::string_view country, engine::RandomStream& random);
    // `count` names, each from a random country, drawn in order.
    static std::vector<std::string> GenerateRandomName(int count);
    static std::vector<std::string> GenerateRandomName(int count, engine::RandomStream& random);
    static std::string GetRandomInDictionary();
    static std::string GetRandomInDictionary(engine::RandomStream& random);

    static const std::vector<Entry>& Table();
    // The table entry a country name or device code selects, or nullptr.
    static const Entry* Find(std::string_view country);
};

}  // namespace Dravik::Utility
