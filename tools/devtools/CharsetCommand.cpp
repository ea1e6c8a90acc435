/*
 * Reads a text file, collects its distinct characters and prints them or writes them to a file.
 * The arguments are checked first, then the size, then the encoding, and output starts only after
 * all of that. The exit code is 2 for bad arguments or unsuitable text and 1 when a file cannot be
 * read or written.
 */
#include "devtools/CharsetCommand.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/ui/Utf8.h"

namespace studio {

namespace {
const char* const USAGE =
    "usage: level-studio charset FILE [--out FILE]\n"
    "  prints (or writes) the characters of a UTF-8 text once each, after 0-9 , and .\n";
// Texts for a font are small; anything bigger is not what this is for.
constexpr std::streamsize MAX_TEXT = 16 * 1024 * 1024;
}  // namespace

std::optional<std::string> ToCharacterMap(const std::string& text) {
    // Sanitize changes text that is not valid, so any difference means the input is refused.
    if (engine::utf8::Sanitize(text) != text) return std::nullopt;
    // The fixed characters go into the same list that is searched for repeats, so "a1b,a" gives
    // 0123456789,.ab.
    std::vector<std::string> list;
    for (char c : std::string("0123456789,."))
        list.emplace_back(1, c);
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        engine::utf8::Next(text, pos);
        std::string ch = text.substr(start, pos - start);
        if (ch == "\r" || ch == "\n") continue;
        if (std::find(list.begin(), list.end(), ch) == list.end()) list.push_back(std::move(ch));
    }
    std::string out;
    for (const std::string& ch : list)
        out += ch;
    return out;
}

int RunCharset(const std::vector<std::string>& args) {
    std::string in, out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return 0;
        }
        // As the last argument, --out has no value to take and falls through to the unexpected
        // argument error.
        if (a == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "level-studio charset: unexpected argument '" << a << "'\n" << USAGE;
            return 2;
        } else if (in.empty()) {
            in = a;
        } else {
            std::cerr << "level-studio charset: one input file only\n" << USAGE;
            return 2;
        }
    }
    if (in.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::cerr << "level-studio charset: cannot read '" << in << "'\n";
        return 1;
    }
    // One byte more than the limit is asked for: getting it proves the file is too big without
    // reading the rest.
    std::string text(MAX_TEXT + 1, '\0');
    file.read(text.data(), MAX_TEXT + 1);
    if (file.gcount() > MAX_TEXT) {
        std::cerr << "level-studio charset: '" << in << "' is larger than 16 MiB\n";
        return 2;
    }
    // Cuts off the unread zero bytes, which would otherwise count as a character of the text.
    text.resize(static_cast<size_t>(file.gcount()));
    std::optional<std::string> map = ToCharacterMap(text);
    if (!map) {
        std::cerr << "level-studio charset: '" << in << "' is not valid UTF-8\n";
        return 2;
    }
    if (out.empty()) {
        std::cout << *map << "\n";
        return 0;
    }
    // Opening truncates the target, so it waits until the input is accepted; a refused text leaves
    // an existing file alone.
    std::ofstream dest(out, std::ios::binary | std::ios::trunc);
    dest << *map;
    if (!dest) {
        std::cerr << "level-studio charset: cannot write '" << out << "'\n";
        return 1;
    }
    return 0;
}

}  // namespace studio
