/*
 * Owns one uniquely named folder from construction to destruction, with helpers that write and
 * read files by a name relative to it.
 */
#pragma once
// A scratch folder for tests that need real files; removed with its contents.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "screw-test-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the path can be taken from it only
        // afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the same folder a second time, perhaps while the other is still using
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::string Str() const { return path.string(); }

    void Write(const std::string& name, const std::string& content) const {
        // Parent folders are made as needed, so a name may hold subfolders, such as a/b.json.
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path path;
};

}  // namespace testsupport
