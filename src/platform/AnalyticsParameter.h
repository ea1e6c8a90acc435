#pragma once
// One name-and-value parameter of an analytics event, as the analytics service
// takes it: text, a whole number or a floating-point number.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace platform
