// The booted game against a data folder and a remote configuration a hostile
// tester prepared: it starts, runs and exits cleanly every time.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunHeadless.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using apptest::RunHeadless;
using apptest::RunResult;

const std::string DEEP = "{\"a\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}";

void SaveLevel(const testsupport::TempDir& dir, const std::string& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); PRAGMA user_version=1;"
        "INSERT INTO prefs VALUES ('PlayingLevel', 0, '" +
        value + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(HostileInput, TheGameStartsOnADataFolderOfBadFiles) {
    const struct {
        const char* name;
        const char* file;
        std::string text;
    } cases[] = {
        {"settings nested a hundred thousand deep", "settings.json", DEEP},
        {"a schedule of wrong types", "notifications.json", R"({"nextId": "x", "scheduled": [{"id": "a"}, 7]})"},
        {"an install time past the clock", "install.json", R"({"firstInstall": 99999999999999})"},
        {"an ad profile nested deep", "ad-profile.json", DEEP},
        {"a saved level below the first", "prefs.db", "-1"},
        {"a saved level at int's end", "prefs.db", "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        if (std::string(c.file) == "prefs.db")
            SaveLevel(dir, c.text);
        else
            dir.Write(c.file, c.text);
        dir.Write("remote.json", DEEP);
        RunResult r = RunHeadless("--frames 120 --data-dir " + dir.Str() + " --remote-config " + (dir / "remote.json"));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("frames: 120"), std::string::npos);
        // A second start finds what the first left and starts as cleanly.
        EXPECT_EQ(RunHeadless("--frames 2 --data-dir " + dir.Str()).status, 0);
    }
}

// The game quits while its https remote configuration server has not said a
// word: the fetch is stopped and joined before OpenSSL is torn down.
TEST(HostileInput, QuittingDuringAStalledHttpsFetchNeverCrashes) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 64), 0);  // never accepted: the handshake never gets an answer
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/remote.json";
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        RunResult r = RunHeadless("--frames 30 --remote-config " + url);
        EXPECT_EQ(r.status, 0) << r.out;
    }
    ::close(fd);
}

}  // namespace
