/*
 * Turns a level key or a path into file text and hands it to LevelReader. LoadKey settles the path
 * and then goes through LoadFile, so both ways in meet the same size limit. Failures come back as
 * a result with one problem and no exception from the file checks, which use an error code.
 */
#include "game/nGame/nLevel/LevelLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"

namespace nGame::nLevel {

namespace {

LevelReadResult Refuse(const std::string& file, std::string message) {
    LevelReadResult r;
    r.problems.push_back({file, "", std::move(message)});
    return r;
}

}  // namespace

LevelReadResult LevelLoader::LoadFile(const std::string& path, const BarShapeCatalogue& shapes) {
    namespace fs = std::filesystem;
    std::string name = fs::path(path).filename().string();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Refuse(name, "no such level file: " + path);
    auto size = fs::file_size(path, ec);
    if (ec) return Refuse(name, "cannot read " + path);
    if (size > MAX_LEVEL_FILE_BYTES)
        return Refuse(name, "file too large: " + std::to_string(size) + " bytes (at most " +
                                std::to_string(MAX_LEVEL_FILE_BYTES) + ")");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse(name, "cannot read " + path);
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken yields fewer bytes, and trimming to gcount keeps
    // the filler zeros away from the parser. One that grew is read only up to the checked size.
    text.resize(static_cast<size_t>(in.gcount()));
    return LevelReader::Read(text, name, shapes);
}

LevelReadResult LevelLoader::LoadKey(const std::string& key, const BarShapeCatalogue& shapes) {
    std::string file = FileNameForKey(key);
    auto path = engine::AssetRoot::Resolve("levels/" + file);
    // Either kind of slash refuses the key even when the path resolves, so a key cannot reach into
    // another folder.
    if (!path || key.find('/') != std::string::npos || key.find('\\') != std::string::npos)
        return Refuse(file, "not a level key: '" + key + "'");
    return LoadFile(*path, shapes);
}

}  // namespace nGame::nLevel
