/*
 * Turns relative asset keys into files under one process-wide root and reads them whole. Lookups
 * go through AssetRoot::Resolve, which refuses keys with a parent step, and then through FindFile,
 * which tries the suffixes. The root can be changed at run time, and later lookups use the new
 * one.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {
std::string& RootRef() {
    static std::string root = SCREW_ASSET_ROOT;
    return root;
}
std::optional<std::string> FindFile(const std::string& path) {
    auto base = AssetRoot::Resolve(path);
    if (!base) return std::nullopt;
    for (const char* ext : {"", ".json", ".txt"}) {
        std::string p = *base + ext;
        // The error_code overload makes a path that cannot be queried count as not found instead
        // of throwing; a folder with the key's name is passed over too.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}
}  // namespace

bool AssetRoot::LooksLikeAssets(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    return fs::is_directory(fs::path(dir) / "levels", ec) && fs::is_directory(fs::path(dir) / "data", ec);
}

std::string AssetRoot::Discover(const std::string& argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without /proc the link cannot be read, so the path the program was started with stands in.
    if (ec || exe.empty()) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        const fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "screwgame" / "assets"})
            if (LooksLikeAssets(candidate.string())) return fs::weakly_canonical(candidate, ec).string();
    }
    return SCREW_ASSET_ROOT;
}

const std::string& AssetRoot::Get() {
    return RootRef();
}
void AssetRoot::Set(std::string root) {
    RootRef() = std::move(root);
}

std::optional<std::string> AssetRoot::Resolve(const std::string& key) {
    namespace fs = std::filesystem;
    fs::path rel(key);
    if (key.empty() || rel.is_absolute()) {
        Log::Error("Asset key '{}' is not a relative key", key);
        return std::nullopt;
    }
    // Compared part by part: `a/../b` is refused even though it stays inside, while `a..b` is an
    // ordinary name.
    for (const auto& part : rel)
        if (part == "..") {
            Log::Error("Asset key '{}' leaves the asset folder", key);
            return std::nullopt;
        }
    return (fs::path(RootRef()) / rel).string();
}

bool Resources::Exists(const std::string& path) {
    return FindFile(path).has_value();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = FindFile(path);
    if (!file) {
        Log::Error("Resources: no asset at '{}'", path);
        return std::nullopt;
    }
    // Binary mode keeps the bytes, line endings included, as they are on disk.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: cannot read '{}'", *file);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
