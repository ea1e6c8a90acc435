#pragma once
// A table text with one piece changed, for the cases that check a table's load refuses it.
#include <gtest/gtest.h>

#include <string>

namespace gametest {

// `text` with its first `from` replaced by `to`; fails the test when `from` is not there.
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace gametest
