/*
 * Turns text or an asset into a Json value, and a value back into text, with parse failures caught
 * and reported as nullopt. LoadJson fetches the text and hands it to ParseJson, quoting the path
 * as the source name.
 */
#include "engine/Json.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view source, std::string* error) {
    std::string reason;
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        reason = e.what();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    Log::Error("JSON: cannot parse {}: {}", source, reason);
    // Moved only now, since the log line above still reads it.
    if (error) *error = std::move(reason);
    return std::nullopt;
}

std::optional<Json> LoadJson(const std::string& path, std::string* error) {
    auto text = Resources::LoadText(path);
    if (!text) {
        if (error) *error = "no asset at '" + path + "'";
        return std::nullopt;
    }
    return ParseJson(*text, "'" + path + "'", error);
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
