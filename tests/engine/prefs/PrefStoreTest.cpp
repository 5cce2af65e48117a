/*
 * Checks the key-value store that keeps progress, both in memory and in an SQLite file, along with
 * the default path of that file. The parameterised tests run the same expectations on both kinds
 * of store, covering types, defaults, deletion, the list of written keys and the change counter.
 * The file tests close and reopen stores, or look at the database through separate probe
 * functions, to see what really reached the disk. The remaining ones hand `openFile` unusable or
 * damaged files: an unusable path gives a working store in memory, a damaged database is moved
 * aside and replaced. In both cases `problem` carries a one-line message.
 */
#include "engine/prefs/PrefStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "tests/engine/prefs/SqliteProbe.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::TempDir;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Type = PrefStore::Type;

// The same behaviour is owed by both kinds of store.
class PrefStoreKinds : public ::testing::TestWithParam<bool> {
  protected:
    // Calling this twice in one test opens the same file again, with what earlier calls stored,
    // whereas the memory kind starts empty. The persistence check matters because a failed open
    // still returns a usable store, and the File runs would then quietly test memory. The checks
    // are EXPECT_ because ASSERT_ cannot be used in a function that returns a value.
    std::unique_ptr<PrefStore> open() {
        if (!GetParam()) return PrefStore::inMemory();
        std::string problem;
        auto store = PrefStore::openFile(dir_.file("progress.db"), &problem);
        EXPECT_EQ(problem, "");
        EXPECT_TRUE(store->isPersistent());
        return store;
    }
    // Belongs to the fixture, so it outlives the stores that the tests hold as locals.
    TempDir dir_;
};

// Names the two runs Memory and File in the test output instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefStoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// A key holds one value of one type, and reading it as another type gives the default, with no
// conversion: 1.25f read as an int is 7, not 1, and "37;5;" is not parsed to 37. A later write of
// another type replaces both value and type, so after int 3 and then "x" the int read gives 7
// again. A stored 0 is a real value and must not be taken for a missing one.
TEST_P(PrefStoreKinds, ReadsStoredTypeAndDefaultsOtherwise) {
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> write;
        Type type;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults used for every read: 7, 2.5f, "dflt".
    const Case cases[] = {
        {"never written", [](PrefStore&) {}, Type::None, 7, 2.5f, "dflt"},
        {"int", [](PrefStore& s) { s.setInt("k", -42); }, Type::Int, -42, 2.5f, "dflt"},
        {"int zero", [](PrefStore& s) { s.setInt("k", 0); }, Type::Int, 0, 2.5f, "dflt"},
        {"float", [](PrefStore& s) { s.setFloat("k", 1.25f); }, Type::Float, 7, 1.25f, "dflt"},
        {"string", [](PrefStore& s) { s.setString("k", "37;5;"); }, Type::String, 7, 2.5f, "37;5;"},
        {"empty string", [](PrefStore& s) { s.setString("k", ""); }, Type::String, 7, 2.5f, ""},
        {"int then string",
         [](PrefStore& s) {
             s.setInt("k", 3);
             s.setString("k", "x");
         },
         Type::String, 7, 2.5f, "x"},
        {"string then float",
         [](PrefStore& s) {
             s.setString("k", "x");
             s.setFloat("k", -0.5f);
         },
         Type::Float, 7, -0.5f, "dflt"},
        {"float then int",
         [](PrefStore& s) {
             s.setFloat("k", 9.0f);
             s.setInt("k", 9);
         },
         Type::Int, 9, 2.5f, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = open();
        // The File kind reopens one database for all the cases, so the `k` of the previous case
        // has to go first; otherwise "never written" would hold just because it comes first.
        store->deleteAll();
        c.write(*store);
        EXPECT_EQ(store->typeOf("k"), c.type);
        EXPECT_EQ(store->hasKey("k"), c.type != Type::None);
        EXPECT_EQ(store->getInt("k", 7), c.asInt);
        EXPECT_EQ(store->getFloat("k", 2.5f), c.asFloat);
        EXPECT_EQ(store->getString("k", "dflt"), c.asString);
        EXPECT_FALSE(store->hasKey("other"));
    }
}

// Leaving out the default argument gives the same zero for a missing key as for a key of another
// type.
TEST_P(PrefStoreKinds, ImplicitDefaultsAreZeroAndEmpty) {
    auto store = open();
    store->setString("s", "text");
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getFloat("missing"), 0.0f);
    EXPECT_EQ(store->getString("missing"), "");
    EXPECT_EQ(store->getInt("s"), 0);
    EXPECT_EQ(store->getFloat("s"), 0.0f);
}

TEST_P(PrefStoreKinds, DeleteKeyAndDeleteAll) {
    auto store = open();
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->setString("c", "3");
    store->deleteKey("b");
    // Deleting an absent key does nothing and leaves the other keys alone.
    store->deleteKey("never there");
    EXPECT_TRUE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getFloat("b", 8.0f), 8.0f);
    EXPECT_EQ(store->getString("c"), "3");

    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("c"));
    store->setInt("a", 5);  // still usable after a wipe
    EXPECT_EQ(store->getInt("a"), 5);
}

// The list follows sets and deletes on this store object. Writing b, a, c comes back sorted, and
// `a` is listed once although it is set twice with different types.
TEST_P(PrefStoreKinds, WrittenKeysListsSetKeysSortedWithoutDeletedOnes) {
    auto store = open();
    EXPECT_THAT(store->writtenKeys(), IsEmpty());
    store->setInt("b", 1);
    store->setString("a", "x");
    store->setFloat("c", 1.0f);
    store->setInt("a", 2);
    EXPECT_THAT(store->writtenKeys(), ElementsAre("a", "b", "c"));
    store->deleteKey("b");
    EXPECT_THAT(store->writtenKeys(), ElementsAre("a", "c"));
    store->deleteAll();
    EXPECT_THAT(store->writtenKeys(), IsEmpty());
    // The list starts again after a wipe and does not bring back names from before it.
    store->setInt("d", 4);
    EXPECT_THAT(store->writtenKeys(), ElementsAre("d"));
}

TEST_P(PrefStoreKinds, EverySetAndDeleteCountsAsAChangeAndReadsDoNot) {
    auto store = open();
    // The counter is compared with its own starting value, so the test does not depend on where
    // counting begins.
    uint64_t before = store->changes();
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->setString("c", "3");
    EXPECT_EQ(store->changes(), before + 3);
    store->getInt("a");
    store->hasKey("b");
    EXPECT_EQ(store->changes(), before + 3);
    store->deleteKey("a");
    // A wipe counts as one change however many keys it removes: `b` and `c` are still there, yet
    // the total goes from 3 through 4 to 5.
    store->deleteAll();
    EXPECT_EQ(store->changes(), before + 5);
}

TEST(PrefStoreFile, WrittenKeysOmitsKeysFromEarlierRuns) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    // The temporary store is destroyed at the end of this statement, so the next line is a true
    // reopen.
    PrefStore::openFile(path, nullptr)->setInt("old", 1);
    auto store = PrefStore::openFile(path, nullptr);
    EXPECT_EQ(store->getInt("old"), 1);
    // The value can be read, but the list covers what was set through this object, not what the
    // file contains.
    EXPECT_THAT(store->writtenKeys(), IsEmpty());
    store->setInt("new", 2);
    EXPECT_THAT(store->writtenKeys(), ElementsAre("new"));
}

// Compares bit patterns, since == calls -0.0f and 0.0f equal and a NaN unequal to itself; either
// would spoil the exactness check.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(PrefStoreFile, ValuesSurviveReopenExactly) {
    // Values that a detour through decimal text or a careless conversion could change: the sign of
    // zero, the smallest denormal, the largest float, an infinity and the payload bits of a NaN.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};  // NaN with a payload
    // The explicit length 10 keeps the nul and the text after it (3 + 1 + 6 characters); built
    // from the bare literal, the string would end at "nul". The last entry tests a value far
    // larger than the others.
    const std::string strings[] = {"",
                                   "it's \"quoted\"",
                                   "37;5;12;",
                                   "Ünïcødé 🚗 гонка",
                                   std::string("nul\0inside", 10),
                                   std::string(100000, 'x')};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

    TempDir dir;
    // None of the three directories exists yet, so `openFile` has to create them.
    const std::string path = (dir.path() / "not" / "yet" / "there" / "progress.db").string();
    {
        // Starts with old text to show that a successful open overwrites whatever the caller left
        // in `problem`.
        std::string problem = "stale";
        auto store = PrefStore::openFile(path, &problem);
        ASSERT_TRUE(store->isPersistent()) << problem;
        EXPECT_EQ(problem, "");
        EXPECT_EQ(store->path(), path);
        for (size_t i = 0; i < std::size(floats); ++i)
            store->setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i)
            store->setString("s" + std::to_string(i), strings[i]);
        for (size_t i = 0; i < std::size(ints); ++i)
            store->setInt("i" + std::to_string(i), ints[i]);
        // Set and deleted before closing, to check after the reopen that the deletion was saved as
        // well.
        store->setInt("gone", 1);
        store->deleteKey("gone");
        store->setString("Ключ 🏁", "unicode key");
        store->setInt("", 11);  // even an empty key

        // Committed when made: a second connection sees it while the first is still open.
        auto other = PrefStore::openFile(path, nullptr);
        EXPECT_EQ(other->getString("s1"), strings[1]);
    }
    auto store = PrefStore::openFile(path, nullptr);
    ASSERT_TRUE(store->isPersistent());
    for (size_t i = 0; i < std::size(floats); ++i) {
        const std::string key = "f" + std::to_string(i);
        EXPECT_EQ(store->typeOf(key), Type::Float) << key;
        EXPECT_TRUE(sameBits(store->getFloat(key), floats[i]))
            << key << " read " << store->getFloat(key);
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        // The default differs from all the listed strings, so a lost key cannot pass as a stored
        // value.
        EXPECT_EQ(store->getString("s" + std::to_string(i), "dflt"), strings[i]) << i;
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        // 99 is not among the stored values; with a default of 0, losing the first entry would go
        // unnoticed.
        EXPECT_EQ(store->getInt("i" + std::to_string(i), 99), ints[i]) << i;
    }
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getString("Ключ 🏁"), "unicode key");
    EXPECT_EQ(store->getInt("", 0), 11);

    store->deleteAll();
    // Closes the store first, so the row count comes from the file and shows that the wipe was
    // written there.
    store.reset();
    EXPECT_EQ(test::prefRowCount(path), 0);
}

// Keys and values full of SQL must reach the database as data. If they were pasted into
// statements, the set could delete rows or drop the table, and the reads below would fail.
TEST(PrefStoreFile, SqlInKeysAndValuesIsStoredLiterally) {
    const std::string nastyKey = "k'); DELETE FROM prefs; --";
    const std::string nastyValue = "'; DROP TABLE prefs; --";
    const std::string likeKey = "%";
    TempDir dir;
    const std::string path = dir.file("progress.db");
    {
        auto store = PrefStore::openFile(path, nullptr);
        store->setInt("plain", 1);
        store->setString(nastyKey, nastyValue);
        store->setInt(likeKey, 2);
        // As a LIKE pattern this would match "plain". Taken literally it matches no key, so the
        // row stays.
        store->deleteKey("p%");  // no pattern matching either
        // Pasted between quotes, this would turn the condition into one that is true for all rows
        // and empty the table.
        store->deleteKey("' OR '1'='1");
    }
    // The three rows are "plain", the nasty key and "%"; neither delete removed one.
    EXPECT_EQ(test::prefRowCount(path), 3);
    EXPECT_TRUE(test::hasPrefRow(path, nastyKey));
    auto store = PrefStore::openFile(path, nullptr);
    EXPECT_EQ(store->getString(nastyKey), nastyValue);
    EXPECT_EQ(store->getInt("plain"), 1);
    EXPECT_EQ(store->getInt(likeKey), 2);
}

// When the file cannot be used, `openFile` still returns a store that accepts and returns values,
// but it is not persistent. The message names the path, gives the reason and says that progress
// will not be saved, in a single line.
TEST(PrefStoreFile, UnusableFileFallsBackToMemoryWithOneMessageNamingIt) {
    struct Case {
        const char* name;
        // Prepares the directory and returns the path to open.
        std::function<std::string(const TempDir&)> setUp;
        const char* reason;  // regular expression
        bool needsNonRoot;   // file permissions do not stop root
    };
    // Besides bad permissions, the cases cover a path blocked by a file or a directory and a file
    // that is no database at all. The fixed seed makes the random bytes the same on every run. The
    // /proc case accepts two reasons, as the failure may be reported in either form.
    const Case cases[] = {
        {"random bytes",
         [](const TempDir& d) {
             std::mt19937 rng(7);
             std::ofstream out(d.file("progress.db"), std::ios::binary);
             for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(rng()));
             return d.file("progress.db");
         },
         "file is not a database", false},
        {"parent is a file",
         [](const TempDir& d) {
             std::ofstream(d.file("plain")) << "x";
             return (d.path() / "plain" / "bendway" / "progress.db").string();
         },
         "Not a directory", false},
        {"path is a directory",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.file("progress.db"));
             return d.file("progress.db");
         },
         "it is a directory", false},
        {"directory even root cannot write in",
         [](const TempDir&) { return std::string("/proc/bendway-progress.db"); },
         "unable to open database file|Permission denied", false},
        {"read-only directory",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.file("locked"));
             chmod(d.file("locked").c_str(), 0500);
             return (d.path() / "locked" / "progress.db").string();
         },
         "Permission denied", true},
        {"read-only file",
         [](const TempDir& d) {
             PrefStore::openFile(d.file("progress.db"), nullptr)->setInt("k", 1);
             chmod(d.file("progress.db").c_str(), 0400);
             return d.file("progress.db");
         },
         "read-only", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root passes the permission checks that these cases rely on, so the open would succeed
        // and the expectations would not apply.
        if (c.needsNonRoot && geteuid() == 0) continue;
        TempDir dir;
        const std::string path = c.setUp(dir);
        std::string before;
        // Remembers the contents where a regular file exists. In the other cases `before` stays
        // empty and the comparison further down is skipped.
        if (std::filesystem::is_regular_file(path)) {
            std::ifstream in(path, std::ios::binary);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }

        std::string problem;
        auto store = PrefStore::openFile(path, &problem);
        EXPECT_FALSE(store->isPersistent());
        EXPECT_THAT(problem, HasSubstr("progress store " + path + " cannot be opened: "));
        EXPECT_THAT(problem, ContainsRegex(c.reason));
        EXPECT_THAT(problem, HasSubstr("not be saved"));
        EXPECT_THAT(problem, Not(HasSubstr("\n")));
        // For the read-only file this differs from the 1 stored on disk, so the 3 read back comes
        // from memory and the byte comparison below shows that the file kept its old contents.
        store->setInt("k", 3);
        EXPECT_EQ(store->getInt("k"), 3);

        if (!before.empty()) {  // the player's file is never overwritten
            std::ifstream in(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
        }
        // Gives the owner full access to the locked directory again before `dir` goes out of
        // scope. The other cases have no such directory, and there the call just fails.
        chmod(dir.file("locked").c_str(), 0700);
    }
}

// An absolute XDG_DATA_HOME is used directly; when it is unset or relative, the path goes under
// .local/share in HOME.
TEST(DefaultProgressPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // nullptr = unset
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/bendway/progress.db"},
        {nullptr, "/home/p", "/home/p/.local/share/bendway/progress.db"},
        {"", "/home/p", "/home/p/.local/share/bendway/progress.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/bendway/progress.db"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies the text because later `setenv` calls may invalidate what `getenv` returned. From
    // here on the old pointers serve just to tell whether the variable was set at all.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // EXPECT_ lets the loop finish after a mismatch, so the restoring code below still runs.
        EXPECT_EQ(defaultProgressPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment is shared by the whole process, so later tests would otherwise see the
    // values of the last case. A variable that was unset is unset again, not left with an empty
    // value.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
// A damaged file is never written again: it is kept aside, byte for byte, and
// the game goes on with a fresh store that saves.
TEST(PrefStoreFile, DamagedFileIsMovedAsideAndAFreshStoreOpens) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    // Both kinds of damage leave the first 4096 bytes intact, so the file still starts like an
    // SQLite database. That sets it apart from a file of random bytes, which is not moved but
    // answered with a store in memory.
    const Case cases[] = {
        {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, 5000); }},
        {"page overwritten",
         [](const std::string& p) {
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096 + 8);
             for (int i = 0; i < 64; ++i) f.put(char(0xA5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("progress.db");
        {
            auto store = PrefStore::openFile(path, nullptr);
            // 400 values of 40 characters are 16,000 bytes, so cutting the file to 5000 really
            // shortens it and the overwritten range lies within it. The store is closed before the
            // damage is done.
            for (int i = 0; i < 400; ++i)
                store->setString("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
        }
        c.damage(path);
        std::string before;
        {
            // Read after the damage: the file moved aside has to match the damaged bytes, not the
            // healthy ones.
            std::ifstream in(path, std::ios::binary);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }

        std::string problem;
        auto store = PrefStore::openFile(path, &problem);
        EXPECT_TRUE(store->isPersistent());
        // The fresh store starts empty; nothing is carried over from the damaged file.
        EXPECT_FALSE(store->hasKey("key1"));
        EXPECT_THAT(problem,
                    ContainsRegex("progress store " + path + " is damaged; moved it to " + path +
                                  "\\.damaged-[0-9]{8}T[0-9]{6}Z and started a fresh store"));
        EXPECT_THAT(problem, Not(HasSubstr("\n")));
        // The name holds a time stamp the test cannot know beforehand, so it is cut out of the
        // message. 12 is the length of "moved it to ", added to get past those words and
        // subtracted again from the length.
        const std::string aside =
            problem.substr(problem.find("moved it to ") + 12,
                           problem.find(" and started") - problem.find("moved it to ") - 12);
        // Writes to the fresh store before comparing, so that a write landing in the old file
        // would show up as a difference. The last check reopens `path` and finds the 3, which
        // proves that the new store saves.
        store->setInt("k", 3);
        store.reset();
        std::ifstream in(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
        EXPECT_EQ(PrefStore::openFile(path, nullptr)->getInt("k"), 3);
    }
}

}  // namespace engine
