// Name conversions of the SDK.
#include <gtest/gtest.h>

#include "vexa/core/StringExtension.h"

namespace {

using Vexa::StringExtension;

enum class Provider { MaxBidfloorSuper };
// Sits in the enum's own namespace, where argument-dependent lookup can find it from inside a
// template.
const char* ToString(Provider) {
    return "MaxBidfloorSuper";
}

TEST(StringExtension, PascalCaseBecomesSnakeCase) {
    // Each capital after the first character gets an underscore before it, so a run of capitals is
    // split as well: "AB" becomes "a_b".
    const std::pair<const char*, const char*> cases[] = {
        {"MaxDefault", "max_default"},
        {"MaxBidfloorSuper", "max_bidfloor_super"},
        {"", ""},
        {"A", "a"},
        {"already_snake", "already_snake"},
        {"AB", "a_b"},
        {"Ünicode", "Ünicode"},  // only A to Z count as upper case
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(StringExtension::PascalCaseToSnakeCase(in), out) << in;
        // Both versions run over the same table, so a change to one that alters a result shows up
        // here.
        EXPECT_EQ(StringExtension::PascalCaseToSnakeCaseOptimized(in), out) << in;
    }
    EXPECT_EQ(StringExtension::EnumToSnakeCase(Provider::MaxBidfloorSuper), "max_bidfloor_super");
}

TEST(StringExtension, CamelCaseBecomesWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"AdService", "Ad Service"},
        {"AdMaxDebugger", "Ad Max Debugger"},
        {"adService", "Ad Service"},
        {"", ""},
    };
    // The first letter is raised and later capitals get a space before them: "adService" becomes
    // "Ad Service".
    for (auto [in, out] : cases)
        EXPECT_EQ(StringExtension::CamelCaseToWords(in), out) << in;
}

}  // namespace
