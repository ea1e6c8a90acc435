#pragma once
// The one way in for JSON that comes from outside the shipped assets: files in
// the data folder, files named on a command line, bodies fetched over http.
// Such text may be huge, endless (a FIFO, /dev/zero), or nested deep enough to
// overflow the stack of any recursive walk over the parsed tree; all of that is
// refused here, before a value exists. Reads of members then go through
// JsonGet / JsonAs (Json.h), which never throw.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace engine {

struct JsonLimits {
    size_t maxBytes = 0;  // the whole text, in bytes
    int maxDepth = 0;     // arrays and objects inside one another
};

// Reads and parses the regular file at `path` within `limits`. Anything else (a
// missing file, a folder, a FIFO or device, text past a cap, bad JSON) yields
// nullopt with the reason in `error`. Logs nothing when `error` is given (the
// caller says it once, in its own words); logs the reason itself otherwise.
std::optional<Json> ReadJsonFile(const std::string& path, JsonLimits limits, std::string* error);

// The checks ReadJsonFile makes before it reads, for a file of any kind: opens
// `path` for reading when it is a regular file of at most `maxBytes`. The open
// descriptor (the caller closes it) and its size, or -1 with the reason in `error`.
int OpenRegularFile(const std::string& path, unsigned long long maxBytes, unsigned long long& size, std::string& error);

// The same checks for text already in memory (an http body).
std::optional<Json> ParseJsonWithin(std::string_view text, JsonLimits limits, std::string* error);

// True when no array or object in `text` sits deeper than `maxDepth`. A plain
// scan over the text, so it is safe on any input.
bool JsonNestingWithin(std::string_view text, int maxDepth);

// Renames a damaged file to `<path>.corrupt-<UTC time>` (with a counter if that
// name is taken), so the player's data is kept for whoever looks into it and a
// fresh file can take its place. The new path, or empty when it could not move.
std::string KeepAside(const std::string& path);

// At most `maxChars` of `text`, with a note of how much was cut, for messages
// that quote outside input.
std::string Shorten(std::string_view text, size_t maxChars = 80);

}  // namespace engine
