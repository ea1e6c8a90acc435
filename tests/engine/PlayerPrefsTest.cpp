/*
 * Checks that PlayerPrefs and its SQLite store keep typed values, batches and files intact,
 * through damaged, foreign, locked and unwritable files and through killed processes. PlayerPrefs
 * is process-wide: OpenFile puts a file behind it and UseMemoryStore closes that file again, which
 * the tests use to force a real reopen. Some tests open SqlitePrefsStore directly to prepare or
 * inspect a file and must release it first, since a second store on a held file fails to open. The
 * durability tests let a child process write and die, then examine its file from the parent.
 */
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "engine/SqlitePrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PrefsOpenStatus;
using engine::SqlitePrefsStore;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace fs = std::filesystem;

namespace {

// Every test leaves the process on a memory store, as it found it.
class PrefsTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the database is closed before `dir`
    // goes.
    void TearDown() override { PlayerPrefs::UseMemoryStore(); }
    TempDir dir;
};

// The same rules hold over the memory store and the SQLite store.
class PrefsSemanticsTest : public PrefsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The parameter picks the store, and the test bodies do not know which one they have got.
    void SetUp() override {
        if (std::string(GetParam()) == "sqlite")
            ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
        else
            PlayerPrefs::UseMemoryStore();
    }
};

TEST_P(PrefsSemanticsTest, TypedEntriesAndDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // The default is returned, not stored. The defaults used throughout differ from the stored
    // values, so the two cannot be mistaken for each other.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 200), 200);

    PlayerPrefs::SetInt("coins", 7);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Ann");
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 200), 7);
    // 0.25 has an exact binary form, so plain equality is right even after a trip through the
    // database.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "x"), "Ann");

    // A read of another type yields the default, whatever the stored value.
    EXPECT_EQ(PlayerPrefs::GetString("coins", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);

    // Writing another type replaces the entry and its type.
    PlayerPrefs::SetString("coins", "many");
    // The earlier 7 must not show through: the key now holds a string, so an int read misses.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "many");

    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetString("coins", "gone"), "gone");
    // Deleting one key leaves the others.
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsSemanticsTest, ::testing::Values("memory", "sqlite"));

TEST_P(PrefsSemanticsTest, WriteBatchLandsWholeOrNotAtAll) {
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetString("gone", "soon");
    {
        // The batch lasts as long as this object. Commit decides what its end does, so the checks
        // after the closing brace see the final state.
        PlayerPrefs::WriteBatch batch;
        EXPECT_TRUE(PlayerPrefs::InBatch());
        PlayerPrefs::SetInt("coins", 510);
        PlayerPrefs::DeleteKey("gone");
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 510);  // the batch reads its own writes
        // Commit reports whether the writes landed.
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_FALSE(PlayerPrefs::InBatch());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 510);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    // Ended without Commit: every write, deletion and new key reads as before.
    {
        PlayerPrefs::WriteBatch batch;
        PlayerPrefs::SetInt("coins", 9999);
        PlayerPrefs::SetString("new", "x");
        // Deleting everything inside the batch is undone as well, so the rollback has to restore
        // entries and not just drop new ones.
        PlayerPrefs::DeleteAll();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 510);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));

    // A joined batch's Commit only agrees; the outermost decides.
    {
        PlayerPrefs::WriteBatch outer;
        {
            PlayerPrefs::WriteBatch inner;
            PlayerPrefs::SetInt("coins", 1);
            EXPECT_TRUE(inner.Commit());
        }
        // Inside the outer batch the inner write can be read, although nothing has landed yet. The
        // outer one then ends without Commit and the 1 is dropped.
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 510);

    // A joined batch that gave up takes the whole batch with it.
    {
        PlayerPrefs::WriteBatch outer;
        PlayerPrefs::SetInt("coins", 2);
        { PlayerPrefs::WriteBatch inner; }
        // The inner batch above ended without Commit, which dooms the outer one: its Commit must
        // report failure and not land the half it wrote itself.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 510);

    // After the batches, writes go straight through again.
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST_F(PrefsTest, ReopeningReturnsEveryValueWritten) {
    // The length is given because the text holds a nul byte, at which a plain literal would be
    // cut. The 47 bytes include three for the check mark.
    const std::string awkward = std::string("quote \" line\nbreak, nul \0 inside, 'single', \xE2\x9C\x93", 47);
    // A key that would end the statement if it were pasted into SQL. It also holds a nul, so it
    // must be bound with its length.
    const std::string awkwardKey = std::string("key'); DROP TABLE prefs; --\0x", 29);
    {
        ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
        for (int i = 0; i < 200; ++i)
            PlayerPrefs::SetInt("n" + std::to_string(i), i * 31);
        PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
        PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
        // The smallest normal float. Together with a third it shows whether every bit survives the
        // way into the database and back.
        PlayerPrefs::SetFloat("tiny", 1.17549435e-38f);
        PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
        PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite turns a bound NaN into NULL, so this value needs care in the store to come back
        // as a float.
        PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        PlayerPrefs::SetString("awkward", awkward);
        PlayerPrefs::SetString(awkwardKey, "v");
        PlayerPrefs::SetString("empty", "");
        PlayerPrefs::SetInt("retyped", 5);
        // Replaces the int of the line before, and the new type must be the one found after
        // reopening.
        PlayerPrefs::SetString("retyped", "five");
        PlayerPrefs::SetInt("deleted", 1);
        PlayerPrefs::DeleteKey("deleted");
        PlayerPrefs::UseMemoryStore();  // closes the file
    }
    // From here on the values come from the file, as the first store was closed.
    ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(PlayerPrefs::GetInt("n" + std::to_string(i), -1), i * 31);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, hence isnan. The default is 1, so a missing entry fails.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("awkward"), awkward);
    EXPECT_EQ(PlayerPrefs::GetString(awkwardKey), "v");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // An empty string is a value, not a missing entry, so the default is not used.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "def"), "");
    EXPECT_EQ(PlayerPrefs::GetString("retyped"), "five");
    EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
}

// A store of ours with enough entries to span many pages, closed cleanly.
std::string MakeFullStore(const TempDir& dir) {
    auto opened = SqlitePrefsStore::Open(dir.Str());
    // 300 values of 300 bytes are about 90,000 bytes, more than twenty pages of 4096. The damage
    // done to single pages below needs a file of that size.
    for (int i = 0; i < 300; ++i)
        opened.store->Set("entry" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
    // Closes the database, so that the bytes read next are the complete file.
    opened.store.reset();
    return dir.Read("prefs.db");
}

// One way to ruin a store: a name for the test and a function from healthy to damaged bytes. The
// lambdas capture nothing, which lets them be stored as plain function pointers.
struct Damage {
    const char* name;
    // Turns the bytes of a healthy file into the bytes to open.
    std::string (*apply)(const std::string& healthy);
};

// The cases run from files that are no database at all to ones with an intact header, where only a
// look at the rest can find the damage.
const Damage DAMAGES[] = {
    {"garbage", [](const std::string&) { return std::string(5000, 'x'); }},
    {"text file", [](const std::string&) { return std::string("{\"coins\": 200}\n"); }},
    {"truncated to 100 bytes", [](const std::string& h) { return h.substr(0, 100); }},
    {"truncated to half", [](const std::string& h) { return h.substr(0, h.size() / 2); }},
    {"last page cut off", [](const std::string& h) { return h.substr(0, h.size() - 4096); }},
    {"page overwritten",
     [](const std::string& h) {
         // Overwrites bytes 12288 to 16383, the fourth page. The header and the file size stay
         // right. The second loop condition guards against a shorter file.
         std::string d = h;
         for (size_t i = 4096 * 3; i < 4096 * 4 && i < d.size(); ++i)
             d[i] = static_cast<char>(0xA5);
         return d;
     }},
};

class PrefsCorruptionTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsCorruptionTest, UnreadableFileIsKeptAsideAndStartUpGoesOnWithDefaults) {
    // The healthy store is made in the same folder, and its prefs.db is then replaced by the
    // damaged bytes.
    std::string damaged = GetParam().apply(MakeFullStore(dir));
    dir.Write("prefs.db", damaged);

    // Set up before the store is opened, since the error is logged during the opening.
    LogCapture log;
    ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Recovered);
    EXPECT_TRUE(log.Has(LogLevel::Error, "unreadable"));
    EXPECT_FALSE(PlayerPrefs::HasKey("entry1"));
    EXPECT_EQ(PlayerPrefs::GetString("entry1", "default"), "default");

    // The damaged file is kept byte for byte under a new name.
    std::vector<fs::path> aside;
    // rfind from position 0 is a test for a prefix; whatever follows it in the name does not
    // matter.
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) aside.push_back(e.path());
    // Exactly one copy: the file may be neither dropped nor set aside twice.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.Read(aside[0].filename().string()), damaged);

    // The fresh store works and keeps what is written to it.
    PlayerPrefs::SetInt("coins", 12);
    PlayerPrefs::UseMemoryStore();
    // Opened and not Recovered this time, so the replacement is itself a healthy store.
    ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
}

// Googletest allows only letters, digits and underscores in these names, so "truncated to half"
// becomes "truncated_to_half". The cast is needed because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Damages, PrefsCorruptionTest, ::testing::ValuesIn(DAMAGES), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// Uses SQLite directly, past the store, to make files the store would not write. It creates a
// missing file, opens an existing one, and runs all statements in `sql`.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

TEST_F(PrefsTest, ADatabaseOfSomeoneElsesIsKeptAsideUntouched) {
    // Each case is a valid SQLite file that is not our store. The last one has the right columns
    // and differs only in user_version, so the layout alone cannot settle the matter. `reason` is
    // what the log must say.
    const struct {
        const char* name;
        const char* sql;
        const char* reason;
    } cases[] = {
        {"prefs with other columns", "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');",
         "unexpected table layout"},
        {"no prefs table", "CREATE TABLE accounts (id INTEGER, owner TEXT); INSERT INTO accounts VALUES (1, 'x');",
         "unexpected table layout"},
        {"a format version we do not know",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); PRAGMA user_version=77;",
         "format version 77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so it is emptied first; otherwise the file set aside by the
        // previous case would be counted too.
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        MakeDatabase(dir / "prefs.db", c.sql);
        const std::string before = dir.Read("prefs.db");

        LogCapture log;
        EXPECT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Recovered);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.reason));
        PlayerPrefs::SetInt("coins", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
        // Closes the replacement store before the folder is listed.
        PlayerPrefs::UseMemoryStore();
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared with the bytes taken before opening, so even a changed header or an added table
        // would show.
        EXPECT_EQ(dir.Read(aside[0].filename().string()), before) << "nothing was written into it";
    }
}

TEST_F(PrefsTest, OurStoreWithTablesOfSQLitesOwnStillOpens) {
    {
        auto opened = SqlitePrefsStore::Open(dir.Str());
        ASSERT_TRUE(opened.store);
        // The store is released at the end of this block, before SQLite opens the same file below.
        opened.store->Set("coins", 5);
    }
    // AUTOINCREMENT makes SQLite create a table named sqlite_sequence, and that table stays when t
    // is dropped. The layout check must not take it for a foreign one.
    MakeDatabase(dir / "prefs.db",
                 "CREATE TABLE t (a INTEGER PRIMARY KEY AUTOINCREMENT); DROP TABLE t;");  // sqlite_sequence
    ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

// Opens the store where it may be read but not written and reports what it saw:
// 0 when the saved values were in play, read-only, and the file unchanged. As
// root (CI) permissions do not bind, so a child process drops to nobody first.
int OpenWithoutWriteAccess(const TempDir& dir) {
    // Returns a number of its own for each failed expectation, because an exit status is all that
    // a child process can report to the parent.
    auto check = [&] {
        LogCapture log;
        if (PlayerPrefs::OpenFile(dir.Str()) != PrefsOpenStatus::ReadOnly) return 1;
        if (!PlayerPrefs::IsReadOnly()) return 5;
        if (PlayerPrefs::GetInt("coins") != 42) return 2;
        // The write is taken into the running session and can be read back, though it must not
        // reach the file.
        PlayerPrefs::SetInt("coins", 43);  // the session goes on with it
        if (PlayerPrefs::GetInt("coins") != 43) return 3;
        int said = 0;
        for (const auto& l : log.lines)
            said += l.text.find("saved progress is read-only") != std::string::npos;
        PlayerPrefs::UseMemoryStore();
        if (PlayerPrefs::IsReadOnly()) return 6;
        // The player is told exactly once; silence and repetition both give 4.
        return said == 1 ? 0 : 4;
    };
    if (::geteuid() != 0) {
        // Without write permission on the folder, nothing can be created beside the database. The
        // permission is given back after the check so that the folder can be used and removed
        // again.
        fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
        int r = check();
        fs::permissions(dir.path, fs::perms::owner_all);
        return r;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, because a process that has given up root may no longer change it.
        // If either call fails, 9 is reported instead of running the check with root's rights.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(9);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 10 stands for a child that was ended by a signal and so has no exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 10;
}

TEST_F(PrefsTest, AFileThatCannotBeWrittenIsPlayedFromReadOnlyAndNeverDropped) {
    {
        auto opened = SqlitePrefsStore::Open(dir.Str());
        ASSERT_TRUE(opened.store);
        opened.store->Set("coins", 42);
    }
    // Readable by all, writable by none but its owner (and a folder nobody else may write in).
    fs::permissions(dir.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // The files get read permission for everyone, since in the root case the child reads them as
    // another user.
    for (const auto& e : fs::directory_iterator(dir.path))
        fs::permissions(
            e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // Taken before the read-only session, to show afterwards that it left every byte alone.
    const std::string before = dir.Read("prefs.db");
    EXPECT_EQ(OpenWithoutWriteAccess(dir), 0);
    EXPECT_EQ(dir.Read("prefs.db"), before);
    // Opened again with full rights, so the 42 comes from the file and the session's 43 is gone.
    ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42) << "the session's change was not kept, the file was not lost";
}

TEST_F(PrefsTest, EmptyFileStartsAFreshStore) {
    dir.Write("prefs.db", "");
    // SQLite takes a file of zero bytes for a new, empty database, so this is a normal start and
    // nothing is set aside.
    EXPECT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST_F(PrefsTest, FolderThatCannotHoldAStoreFallsBackToMemoryAndTouchesNothing) {
    dir.Write("not-a-folder", "precious");
    LogCapture log;
    // A plain file is passed where a folder is expected, so no store can be made below it.
    EXPECT_EQ(PlayerPrefs::OpenFile(dir / "not-a-folder"), PrefsOpenStatus::Failed);
    EXPECT_TRUE(log.Has(LogLevel::Error, "not-a-folder"));
    PlayerPrefs::SetInt("coins", 4);  // start-up goes on, in memory
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
    EXPECT_EQ(dir.Read("not-a-folder"), "precious");
}

TEST_F(PrefsTest, AFileHeldByAnotherStoreIsLeftAloneNotTakenForCorrupt) {
    // Stays open through the first half of the test and so keeps the file locked.
    auto holder = SqlitePrefsStore::Open(dir.Str());
    ASSERT_TRUE(holder.store);
    holder.store->Set("coins", 9);

    LogCapture log;
    EXPECT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Failed);
    EXPECT_TRUE(log.Has(LogLevel::Error, "locked"));
    // A locked file is in use, not damaged, and renaming it would take it away from its holder. No
    // file in the folder may carry the mark.
    for (const auto& e : fs::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();

    // Once the holder lets go, the same file opens normally and has the holder's value.
    holder.store.reset();
    ASSERT_EQ(PlayerPrefs::OpenFile(dir.Str()), PrefsOpenStatus::Opened);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
}

// --- Durability across a killed process -------------------------------------------------------------

struct Writer {
    // Stays -1 when the pipe cannot be made, which the caller's check for a positive pid catches.
    pid_t pid = -1;
    int acks = -1;  // read end of the child's standard output
};

// Starts the separate writer program with its standard output joined to a pipe. A program of its
// own can be killed at any moment without touching the test process.
Writer SpawnWriter(const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        // After dup2 the write end lives on as standard output, so both original descriptors can
        // go. The pipe then ends exactly when the writer does.
        close(fds[0]);
        close(fds[1]);
        execl(PREFS_WRITER_PATH, "prefs_writer", dataDir.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit keeps the forked copy from running on as a second
        // test process.
        _exit(127);
    }
    // The parent's copy of the write end must go too: while it is open, reading would not come to
    // an end even after the child is dead.
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads acknowledgements until `until` has been seen (or the pipe ends);
// returns the last one, -1 if none.
int32_t ReadAcks(int fd, int32_t until) {
    int32_t last = -1;
    // An acknowledgement is a 4-byte integer in the machine's own byte order. A read may return
    // many at once or stop in the middle of one.
    char buf[4096];
    size_t have = 0;
    while (last < until) {
        ssize_t n = read(fd, buf + have, sizeof buf - have);
        if (n <= 0) break;
        have += static_cast<size_t>(n);
        // Only whole integers are taken. With 10 bytes in hand, 8 are whole, `last` comes from
        // bytes 4 to 7, and the 2 left over move to the front to be completed by the next read.
        size_t whole = have / 4 * 4;
        if (whole) std::memcpy(&last, buf + whole - 4, 4);
        std::memmove(buf, buf + whole, have - whole);
        have -= whole;
    }
    return last;
}

// What the writer stores under "k" + i, so the two must agree. The types take turns: 3 gives
// "value 3", 4 gives the int 4 and 5 gives the float 5.5.
std::optional<engine::PrefValue> Expected(int32_t i) {
    switch (i % 3) {
        case 0:
            return std::string("value ") + std::to_string(i);
        case 1:
            return i;
        default:
            return static_cast<float>(i) + 0.5f;
    }
}

TEST_F(PrefsTest, KilledWriterLosesOnlyUnreturnedWritesAndNeverCorruptsTheFile) {
    // The fixed seed makes the kill targets repeat from run to run, although the exact moment of
    // the kill still varies.
    std::mt19937 rng(20261227);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Each run has a folder of its own and starts from an empty store.
        std::string runDir = dir / ("run" + std::to_string(run));
        Writer w = SpawnWriter(runDir);
        ASSERT_GT(w.pid, 0);
        // The child is killed once it has acknowledged at least this many writes, so runs end
        // early as well as late in its work.
        int32_t target = std::uniform_int_distribution<int32_t>(20, 600)(rng);
        int32_t seen = ReadAcks(w.acks, target);
        kill(w.pid, SIGKILL);
        // Acknowledgements the child wrote before it died count as returned writes too.
        int32_t drained = ReadAcks(w.acks, std::numeric_limits<int32_t>::max());
        close(w.acks);
        int status = 0;
        // Reaps the child and gives its status. Only after this is it certain that it no longer
        // holds the file.
        waitpid(w.pid, &status, 0);
        ASSERT_GE(seen, target) << "the writer stopped early";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The second read gives -1 when nothing more was in the pipe, so the larger of the two is
        // the last write known to have returned.
        int32_t returned = std::max(seen, drained);

        LogCapture log;
        auto opened = SqlitePrefsStore::Open(runDir);
        ASSERT_EQ(opened.status, PrefsOpenStatus::Opened);  // includes SQLite's integrity check
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        auto& store = *opened.store;
        // Holds the index of the last entry the writer completed, and it is the measure for all
        // checks below.
        auto counter = store.Get("counter");
        ASSERT_TRUE(counter && std::holds_alternative<int32_t>(*counter));
        int32_t last = std::get<int32_t>(*counter);
        // The store may hold more than was acknowledged, since the child can die between a write
        // and its acknowledgement, but it may not hold less.
        ASSERT_GE(last, returned);
        for (int32_t i = 0; i <= last; ++i)
            ASSERT_EQ(store.Get("k" + std::to_string(i)), Expected(i)) << "entry " << i;
        // Writes land in order: nothing beyond the one in flight when the child died.
        EXPECT_FALSE(store.Has("k" + std::to_string(last + 2)));
    }
}

// A process that dies inside a batch leaves the file as it was before the batch;
// one that dies right after Commit() returned leaves all of it.
TEST_F(PrefsTest, KilledInsideABatchKeepsNoneOfItAndAfterCommitAllOfIt) {
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after commit" : "killed mid-batch");
        std::string runDir = dir / (commit ? "after" : "mid");
        pid_t pid = fork();
        // This branch is the child, which goes on in the forked process without starting another
        // program. Its exit codes tell a failed open, 3, from a failed commit, 4.
        if (pid == 0) {
            if (PlayerPrefs::OpenFile(runDir) != PrefsOpenStatus::Opened) _exit(3);
            // Written before the batch begins, so this value has to survive in both cases.
            PlayerPrefs::SetInt("coins", 10);
            auto* batch = new PlayerPrefs::WriteBatch();  // never destroyed: the process dies holding it
            PlayerPrefs::SetInt("coins", 510);
            PlayerPrefs::SetString("delivered", "tx1");
            if (commit && !batch->Commit()) _exit(4);
            // _exit runs no destructors and no exit handlers, so the batch is neither rolled back
            // nor the file closed, much as if the process had been killed.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Makes sure the child got as far as intended; otherwise the file would say nothing about
        // batches.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        auto opened = SqlitePrefsStore::Open(runDir);
        ASSERT_EQ(opened.status, PrefsOpenStatus::Opened);
        // Both writes of the batch must share one fate: 510 together with "delivered", or 10
        // without it.
        EXPECT_EQ(opened.store->Get("coins"), std::optional<engine::PrefValue>(commit ? 510 : 10));
        EXPECT_EQ(opened.store->Has("delivered"), commit);
    }
}

}  // namespace
