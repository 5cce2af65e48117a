// What reaches the disk when the process dies or the disk refuses writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/SqliteProbe.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::TempDir;

// Write number n goes to key n % KEY_COUNT and steps it from round n / KEY_COUNT - 1 to
// round n / KEY_COUNT. Keys of all three types, strings of varying length.
constexpr long KEY_COUNT = 6;

std::string keyOf(long n) {
    static const char* const KEYS[KEY_COUNT] = {"int0", "int1", "float0", "float1", "str0", "str1"};
    return KEYS[n % KEY_COUNT];
}

void applyWrite(PrefStore& store, long n) {
    const long round = n / KEY_COUNT;
    switch (n % KEY_COUNT / 2) {
        case 0:
            store.setInt(keyOf(n), static_cast<int>(round + 1));
            break;
        case 1:
            store.setFloat(keyOf(n), static_cast<float>(round + 1) / 3.0f);
            break;
        default: {
            std::string value = std::to_string(round);
            value.append(round % 300, '\'');  // lengths vary, so rows move between pages
            store.setString(keyOf(n), value);
        }
    }
}

// Whether the store holds exactly what write n left in its key (n < 0: the key is absent).
bool holdsWrite(const PrefStore& store, const std::string& key, long n) {
    if (n < 0) return !store.hasKey(key);
    auto expected = PrefStore::inMemory();
    applyWrite(*expected, n);
    switch (expected->typeOf(key)) {
        case PrefStore::Type::Int:
            return store.typeOf(key) == PrefStore::Type::Int &&
                   store.getInt(key) == expected->getInt(key);
        case PrefStore::Type::Float:
            return store.typeOf(key) == PrefStore::Type::Float &&
                   store.getFloat(key) == expected->getFloat(key);
        default:
            return store.typeOf(key) == PrefStore::Type::String &&
                   store.getString(key) == expected->getString(key);
    }
}

// Child: opens the store, says 'R', then applies writes from `first` on, acknowledging each
// committed one with '+'. Never returns.
[[noreturn]] void runWriter(const std::string& path, long first, int ackFd) {
    std::string problem;
    auto store = PrefStore::openFile(path, &problem);
    if (!store->isPersistent()) {
        (void)!write(ackFd, "E", 1);
        _exit(1);
    }
    (void)!write(ackFd, "R", 1);
    for (long n = first; n < first + 1000000; ++n) {
        applyWrite(*store, n);
        (void)!write(ackFd, "+", 1);
    }
    _exit(0);
}

TEST(PrefStoreCrash, KilledWriterLeavesEveryKeyOldOrNew) {
    // The soak (./test --soak) kills the writer a thousand times.
    const char* soak = std::getenv("BENDWAY_SOAK");
    const int KILLS = soak && std::string(soak) == "1" ? 1000 : 220;
    TempDir dir;
    const std::string path = dir.file("progress.db");
    ASSERT_TRUE(PrefStore::openFile(path, nullptr)->isPersistent());  // the file exists from here
    std::mt19937 rng(20240611);
    long applied = 0;      // writes known to be on disk
    int inFlightSeen = 0;  // kills after which the unacknowledged write had landed

    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " after write " + std::to_string(applied));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(path, applied, fds[1]);
        }
        close(fds[1]);
        // Most kills land in the write loop; every fourth may land while the store opens.
        const bool waitForReady = kill % 4 != 0;
        if (waitForReady) {
            char c = 0;
            ASSERT_EQ(read(fds[0], &c, 1), 1);
            ASSERT_EQ(c, 'R');
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 1500));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        long acks = 0;
        char buf[4096];
        ssize_t got;
        while ((got = read(fds[0], buf, sizeof buf)) > 0) {
            for (ssize_t i = 0; i < got; ++i) {
                ASSERT_NE(buf[i], 'E') << "writer could not open the store";
                acks += buf[i] == '+';
            }
        }
        close(fds[0]);

        ASSERT_EQ(test::integrityCheck(path), "ok");
        std::string problem;
        auto store = PrefStore::openFile(path, &problem);
        ASSERT_TRUE(store->isPersistent()) << problem;
        ASSERT_EQ(problem, "") << "a kill must not leave a store that needs moving aside";

        // Writes below `done` were acknowledged, so committed; write `done` may or may not be.
        const long done = applied + acks;
        const std::string inFlightKey = keyOf(done);
        bool inFlightLanded = false;
        for (long k = 0; k < KEY_COUNT; ++k) {
            const std::string key = keyOf(k);
            long last = done - 1;
            while (last >= 0 && keyOf(last) != key) --last;
            if (key == inFlightKey && holdsWrite(*store, key, done)) {
                inFlightLanded = true;
                continue;
            }
            ASSERT_TRUE(holdsWrite(*store, key, last))
                << key << " holds neither write " << last << " nor, if in flight, write " << done;
        }
        applied = done + (inFlightLanded ? 1 : 0);
        inFlightSeen += inFlightLanded;
    }
    // The loop must really have interrupted writing, not only opening.
    EXPECT_GT(applied, KILLS);
    RecordProperty("kills", KILLS);
    RecordProperty("writesApplied", static_cast<int>(applied));
    std::printf("%d kills, %ld writes applied\n", KILLS, applied);
    RecordProperty("inFlightWritesLanded", inFlightSeen);
}

TEST(PrefStoreCrash, FailedWriteIsReportedOnceAndKeptInMemory) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    const std::string errPath = dir.file("stderr.txt");
    const std::string big(512 * 1024, 'b');

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        auto store = PrefStore::openFile(path, nullptr);
        store->setInt("before", 1);
        // A disk that stops taking data: files may not grow past 64 KiB from here on.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        store->setString("big", big);
        store->setString("big2", big);
        const bool kept = store->getString("big") == big && store->getString("big2") == big;
        _exit(store->isPersistent() && kept ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values not kept in memory after a failed write";

    std::ifstream errFile(errPath);
    std::stringstream err;
    err << errFile.rdbuf();
    const std::string text = err.str();
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 1u) << text;
    EXPECT_NE(text.find("progress store " + path + " cannot be written"), std::string::npos)
        << text;

    EXPECT_EQ(test::integrityCheck(path), "ok");
    auto store = PrefStore::openFile(path, nullptr);
    EXPECT_EQ(store->getInt("before"), 1);
    EXPECT_FALSE(store->hasKey("big"));
}

}  // namespace
}  // namespace engine
