// The character-set builder: the fixed head, first appearances only, line
// breaks dropped, multi-byte characters kept whole, bad UTF-8 refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "devtools/CharsetCommand.h"

namespace {

// Each case is one whole input with the map it must give, and an empty optional stands for input
// that is refused as a whole, even when good characters come before the bad byte.
TEST(Charset, TheHeadComesFirstThenEachNewCharacterOnceWithoutLineBreaks) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> map;
    };
    // In "aba1" the second a is a repeat and the 1 is already in the head, so only ab is added.
    // The Cyrillic row loses its comma the same way, while the space counts as a new character.
    const Case cases[] = {
        {"a, b, a, 1 and a line break", "aba1\n", "0123456789,.ab"},
        {"Windows line ends", "x\r\ny\r\n", "0123456789,.xy"},
        {"Cyrillic and Japanese", "Привет, мир。\u3042\u3042", "0123456789,.Привет м。\u3042"},
        {"empty", "", "0123456789,."},
        {"a lone continuation byte", "ab\x80", std::nullopt},
        {"a cut-off sequence", "\xE3\x81", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(studio::ToCharacterMap(c.text), c.map);
    }
}

TEST(Charset, TheCommandWritesTheMapAndRefusesBadUtf8WithStatusTwo) {
    const auto dir = std::filesystem::temp_directory_path() / "charset_test";
    std::filesystem::create_directories(dir);
    const auto in = dir / "in.txt", out = dir / "out.txt", bad = dir / "bad.txt";
    // The stream is a temporary, so the file is flushed and closed at the semicolon, before
    // RunCharset opens it. The 1 and 2 are already in the head, which leaves the word and its
    // space.
    std::ofstream(in) << "Уровень 12\n";
    std::ofstream(bad) << "\xFF\xFE";
    EXPECT_EQ(studio::RunCharset({in.string(), "--out", out.string()}), 0);
    std::ifstream read(out);
    std::string map((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    EXPECT_EQ(map, "0123456789,.Уровень ");
    EXPECT_EQ(studio::RunCharset({bad.string()}), 2);
    EXPECT_EQ(studio::RunCharset({}), 2);
    EXPECT_EQ(studio::RunCharset({(dir / "missing.txt").string()}), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
