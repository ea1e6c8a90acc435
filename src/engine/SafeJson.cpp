/*
 * Reads JSON under a size cap and a nesting cap, and handles damaged files and long quotes for
 * messages. ReadJsonFile gets a checked descriptor from OpenRegularFile, reads the bytes and hands
 * them to Parse, where ParseJsonWithin also ends up. Failures on that path leave through Refuse,
 * which turns a reason into an empty result. KeepAside and Shorten stand apart from it, and no
 * state is kept between calls.
 */
#include "engine/SafeJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::optional<Json> Refuse(std::string reason, std::string_view source, std::string* error) {
    if (error)
        *error = std::move(reason);
    else
        Log::Error("JSON: cannot read {}: {}", source, reason);
    return std::nullopt;
}

// The stamp is eight digits, a dash and six digits: 15 characters, well within buf, with no colon
// or slash to trouble a file name.
std::string UtcStamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(Clock::UtcNow());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::optional<Json> Parse(std::string_view text, JsonLimits limits, std::string_view source, std::string* error) {
    if (text.size() > limits.maxBytes)
        return Refuse("larger than " + std::to_string(limits.maxBytes) + " bytes", source, error);
    // The scan has to come before the parse, because deep nesting must be refused before a tree
    // exists. It follows the size check so that its own work is bounded too.
    if (!JsonNestingWithin(text, limits.maxDepth))
        return Refuse("nested deeper than " + std::to_string(limits.maxDepth) + " levels", source, error);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        return Refuse(e.what(), source, error);
    }
}

}  // namespace

// Brackets inside strings don't count, and a backslash hides the next character, so \" doesn't end
// a string. With maxDepth 1, ["[["] passes at depth 1, while [[1]] fails at its second bracket.
bool JsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) return false;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<Json> ParseJsonWithin(std::string_view text, JsonLimits limits, std::string* error) {
    return Parse(text, limits, "text", error);
}

int OpenRegularFile(const std::string& path, unsigned long long maxBytes, unsigned long long& size,
                    std::string& error) {
    // Open first and look at what was opened, so the file checked is the file read.
    // O_NONBLOCK keeps a FIFO with no writer from blocking the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "no such file" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return -1;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return -1;
    }
    // size is written only on success. Zero is a valid descriptor, so callers test for a negative
    // result.
    size = static_cast<unsigned long long>(st.st_size);
    return fd;
}

std::optional<Json> ReadJsonFile(const std::string& path, JsonLimits limits, std::string* error) {
    std::string source = "'" + path + "'";
    std::string why;
    unsigned long long size = 0;
    int fd = OpenRegularFile(path, limits.maxBytes, size, why);
    if (fd < 0) return Refuse(why, source, error);
    // From here the stream owns fd and fclose closes it; only a failed fdopen leaves it to be
    // closed by hand.
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return Refuse(std::strerror(errno), source, error);
    }
    // One byte more than the cap tells a file that grew since fstat.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    size_t got = std::fread(text.data(), 1, text.size(), f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return Refuse("read error", source, error);
    // Drops the zero bytes that fread didn't fill, at least the spare one when the file hasn't
    // grown; the parser would otherwise see them after the value.
    text.resize(got);
    return Parse(text, limits, source, error);
}

std::string KeepAside(const std::string& path) {
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    // rename replaces an existing file, so a free name is sought first: base, then base-2, base-3.
    // symlink_status makes a dangling link count as taken, and so does a leftover "-wal" file
    // beside the name.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("cannot move '{}' aside: {}", path, ec.message());
        return {};
    }
    return target;
}

std::string Shorten(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    // The note comes on top of maxChars and gives the full length: 100 bytes cut at 80 yield 80
    // bytes and "... (100 bytes)".
    return std::string(text.substr(0, maxChars)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
