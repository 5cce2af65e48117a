// Hostile runs of the real binary: bad command lines, outputs that cannot be
// written, a file-size limit, a damaged store, signals and no display. Each
// ends with the README's status (2 usage, 1 runtime) and a message, or ends
// cleanly with its outputs whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/RunBinary.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What a row is judged by: the exit status, or -1 if the shell did not exit normally, and all that
// was written to standard error.
struct ShellRun {
    int exitCode;
    std::string err;
};

// Runs the release binary through the shell, so a row can redirect its
// outputs or limit it; BIN in `command` is the binary, DIR a fresh folder.
ShellRun shell(const std::string& command, const fs::path& dir) {
    std::string line = command;
    // The search starts again from the front after each replacement, so it ends only if the
    // inserted path does not itself contain the placeholder. BIN is filled in before DIR.
    for (auto [from, to] : {std::pair<std::string, std::string>{"BIN", BENDWAY_RELEASE_BINARY},
                            {"DIR", dir.string()}})
        for (size_t at; (at = line.find(from)) != std::string::npos;)
            line.replace(at, from.size(), to);
    const fs::path err = dir / "stderr";
    // The parentheses run the whole line in a subshell, so this redirect catches the errors of
    // every command in it, as in "ulimit -f 1; BIN ...", while a row's own redirects still apply
    // inside.
    const int status = std::system(("(" + line + ") 2> " + err.string()).c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// The counter separates folders within one process and the process id separates parallel ones. An
// older folder under the same name is cleared first, as process ids are reused.
fs::path freshDir() {
    static int n = 0;
    fs::path d = fs::temp_directory_path() /
                 ("bendway-hostile-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

constexpr const char* RACE = "BIN --headless --scene GamePlay --frames 30 --seed 1";
// Also the text by which the test below recognises rows that need a display, so such a row must
// contain it unbroken.
constexpr const char* SHOT =
    "BIN --windowed --size 320x240 --scene GamePlay --frames 5 --seed 1 --data-dir DIR";

TEST(HostileRun, EachEndsWithItsStatusAndMessage) {
    struct Case {
        const char* name;
        std::string command;
        int status;
        const char* said;          // on standard error
        const char* mustNotExist;  // a partial output that must not stay behind
    };
    const std::string race = RACE;
    // 4294967616 is 2^32 + 320, so a width cut to 32 bits would pass as an ordinary 320. The store
    // row expects status 0: the run finishes and only reports the failed write. Its name of 100000
    // bytes is larger than the limit of 64 blocks, whether a block is 512 or 1024 bytes. In the
    // last row, timeout turns a hang into status 124, which fails the check.
    const Case cases[] = {
        {"size past 32 bits", race + " --size 4294967616x240", 2, "--size takes WxH", nullptr},
        {"negative seed", "BIN --headless --frames 5 --seed -1", 2,
         "--seed takes a whole number from 0", nullptr},
        {"no frames", "BIN --headless --frames 0", 2,
         "--frames takes a number of steps from 1 to 2147483647", nullptr},
        {"empty data folder", race + " --data-dir ''", 2, "--data-dir needs a folder", nullptr},
        {"screenshot without frames", "BIN --windowed --screenshot DIR/x.png", 2,
         "--screenshot needs --frames", nullptr},
        {"report into a full stdout", race + " --report - > /dev/full", 1,
         "cannot write the report to standard output: No space left", nullptr},
        {"report into a closed stdout", race + " --report - >&-", 1,
         "cannot write the report to standard output", nullptr},
        {"report onto /dev/full", race + " --report /dev/full", 1,
         "report not saved: cannot write /dev/full", nullptr},
        {"report past the size limit", "ulimit -f 1; " + race + " --report DIR/r.json", 1,
         "report not saved: cannot write DIR/r.json: File too large", "r.json"},
        {"screenshot onto /dev/full", std::string(SHOT) + " --screenshot /dev/full", 1,
         "screenshot /dev/full not saved: cannot write /dev/full", nullptr},
        {"screenshot past the size limit",
         "ulimit -f 1; " + std::string(SHOT) + " --screenshot DIR/s.png", 1,
         "screenshot DIR/s.png not saved", "s.png"},
        {"store past the size limit",
         "ulimit -f 64; " + race +
             " --data-dir DIR --set-string PlayerName=$(head -c 100000 /dev/zero | tr '\\0' x)",
         0, "cannot be written", nullptr},
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 BIN --windowed --data-dir DIR",
         1, "cannot open a display", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screenshot rows draw in a window: run under xvfb-run.
        if (c.command.find(SHOT) != std::string::npos && !std::getenv("DISPLAY")) continue;
        fs::path dir = freshDir();
        ShellRun r = shell(c.command, dir);
        EXPECT_EQ(r.exitCode, c.status) << r.err.substr(0, 2000);
        // The expected message gets the same DIR replacement as the command, because the binary
        // names the real path.
        std::string said = c.said;
        for (size_t at; (at = said.find("DIR")) != std::string::npos;)
            said.replace(at, 3, dir.string());
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err.substr(0, 2000);
        EXPECT_LT(r.err.size(), 1000u) << "one message, not a dump";
        if (c.mustNotExist) {
            EXPECT_FALSE(fs::exists(dir / c.mustNotExist));
        }
        fs::remove_all(dir);
    }
}

// 9223372036854775808 is 2^63, one more than a signed 64-bit number can hold; kept as signed, it
// would print with a minus sign.
TEST(HostileRun, SeedsPastTwoToTheSixtyThirdReportAsTheyAre) {
    auto r = testsupport::runBinary(
        {"--headless", "--frames", "5", "--seed", "9223372036854775808", "--report", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // As text: a parser would wrap a negative number back into range.
    EXPECT_NE(r.out.find("\"seed\": 9223372036854775808,"), std::string::npos)
        << r.out.substr(0, 200);
}

TEST(HostileRun, DamagedStoreIsMovedAsideAndTheRunPlaysOn) {
    fs::path dir = freshDir();
    ASSERT_EQ(shell(std::string(RACE) +
                        " --data-dir DIR --set-string PlayerName=" + std::string(6000, 'n'),
                    dir)
                  .exitCode,
              0);
    // The 6000-byte name above makes the database longer than 5000 bytes, so this cuts it short
    // instead of padding it. SQLite pages are powers of two from 512 bytes up, so the cut falls
    // inside a page.
    fs::resize_file(dir / "progress.db", 5000);
    ShellRun r = shell(std::string(RACE) + " --data-dir DIR --report DIR/r.json", dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string db = (dir / "progress.db").string();
    EXPECT_NE(r.err.find("progress store " + db + " is damaged; moved it to " + db + ".damaged-"),
              std::string::npos)
        << r.err;
    // The size of 5000 shows that the damaged file was kept as it was, and the count of one that
    // it was moved aside just once.
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().starts_with("progress.db.damaged-") &&
                 fs::file_size(e.path()) == 5000;
    EXPECT_EQ(aside, 1);
    fs::remove_all(dir);
}

// A signal ends the run between steps: the store closes and the report is
// written, whole, with the status of the signal.
TEST(HostileRun, SignalsEndRunsCleanlyWithTheReport) {
    struct Case {
        const char* name;
        int signal;
        bool windowed;
    };
    for (Case c :
         {Case{"SIGTERM headless", SIGTERM, false}, Case{"SIGINT headless", SIGINT, false},
          Case{"SIGTERM windowed", SIGTERM, true}, Case{"SIGINT windowed", SIGINT, true}}) {
        SCOPED_TRACE(c.name);
        // A plain continue leaves out only the windowed rows; GTEST_SKIP would return from the
        // whole test.
        if (c.windowed && !std::getenv("DISPLAY")) continue;
        fs::path dir = freshDir();
        // The frame count is far beyond what the wait below allows, so that the signal ends the
        // run. TotalCoins=77 is the value looked up in the store afterwards.
        std::vector<std::string> args = {
            "--scene",    "GamePlay",     "--frames", "100000000",
            "--data-dir", dir.string(),   "--report", (dir / "r.json").string(),
            "--set-int",  "TotalCoins=77"};
        args.insert(args.begin(), c.windowed ? "--windowed" : "--headless");
        if (c.windowed) args.insert(args.end(), {"--size", "320x240"});
        testsupport::RunningBinary run(args);
        // Gives the binary time to start and play some steps. A signal that came before its
        // handling was set up would kill the process outright, with no report.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ::kill(run.pid(), c.signal);
        auto r = run.finish();
        // The shell's convention for signals: 130 for SIGINT (2) and 143 for SIGTERM (15).
        EXPECT_EQ(r.exitCode, 128 + c.signal) << r.err.substr(0, 2000);
        std::ifstream in(dir / "r.json");
        // With false as the third argument, bad JSON gives a discarded value instead of an
        // exception, so a report cut short fails the assertion below.
        json report = json::parse(in, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << "the report is written whole";
        EXPECT_GT(report["frames"].get<int>(), 0);
        // Fewer frames than asked for shows that the signal, not the frame count, ended the run.
        EXPECT_LT(report["frames"].get<int>(), 100000000);
        // The store was closed whole, with the value written at the start.
        ShellRun check = shell(
            "sqlite3 DIR/progress.db 'PRAGMA integrity_check' "
            "\"SELECT value FROM prefs WHERE key = 'TotalCoins'\" > DIR/check",
            dir);
        EXPECT_EQ(check.exitCode, 0) << check.err;
        std::ifstream checked(dir / "check");
        std::stringstream text;
        text << checked.rdbuf();
        // sqlite3 runs its statements in order, so the integrity result "ok" comes before the
        // stored 77.
        EXPECT_EQ(text.str(), "ok\n77\n");
        fs::remove_all(dir);
    }
}

}  // namespace
