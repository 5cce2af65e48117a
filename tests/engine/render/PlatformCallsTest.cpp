/*
 * Checks two pieces of platform code against real files and processes: reading saved window
 * settings, and handing a web address to an opener program. The file tests work in a TempDir that
 * is removed when the test ends. For the opener, a small shell script stands in for the real
 * program and writes down the arguments it was given, which the test then reads back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/UrlOpener.h"
#include "engine/platform/WindowSettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    // The process id keeps test processes that run at the same time apart. Within one process the
    // path is the same each time, so two of these must not be alive at once.
    fs::path path = fs::temp_directory_path() / ("bendway-platform-" + std::to_string(getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// The file older builds wrote, read once when the progress store has no window yet.
TEST(WindowSettings, OldFileReadsBackWithSafeDefaults) {
    TempDir dir;
    std::string file = (dir.path / "window.txt").string();
    EXPECT_EQ(WindowSettings::load(file), WindowSettings{}) << "missing file";
    // The unnamed stream closes at the end of the statement, so the text is on disk before load()
    // reads it.
    std::ofstream(file) << "width 1600\nheight 900\nfullscreen 1\n";
    EXPECT_EQ(WindowSettings::load(file), (WindowSettings{1600, 900, true}));
    // A value out of range or a line that is not a setting must give the defaults as a whole.
    for (const char* bad : {"width 5\nheight 900\n", "garbage", "width 99999\nheight 10\n"}) {
        std::ofstream(file) << bad;
        EXPECT_EQ(WindowSettings::load(file), WindowSettings{}) << bad;
    }
}

// The scheme has to be http or https and a host must follow it. A host starting with a dash is
// refused, as an opener could take it for an option, and so are spaces and line breaks.
TEST(UrlOpener, OnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    } table[] = {{"https://example.com/game", true},
                 {"http://example.com", true},
                 {"https://example.com/a?b=c&d=e#f", true},
                 {"ftp://example.com", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://", false},
                 {"https:///path", false},
                 {"https://-flag", false},
                 {"https://exa mple.com", false},
                 {"https://example.com/\nrm", false},
                 {"HTTPS-ish://x", false},
                 {"", false}};
    for (auto c : table) EXPECT_EQ(UrlOpener::isOpenable(c.url), c.ok) << c.url;
}

TEST(UrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
    TempDir dir;
    fs::path out = dir.path / "args";
    fs::path script = dir.path / "opener";
    // Prints the argument count and then each argument, each followed by a bar. It writes to a
    // .tmp file and renames it, so the output file appears complete or not at all.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string()
                          << ".tmp' && mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    // A shell would split this at the semicolon, the ampersand and the bar and run touch, which
    // would create the file looked for at the end.
    std::string url =
        "https://example.com/a;touch${IFS}" + (dir.path / "pwned").string() + "&$(id)|`id`'\"";
    ASSERT_TRUE(UrlOpener::open(url, script.string()));
    // The opener runs detached; wait for it to finish writing.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    // The extra parentheses keep this from being read as a function declaration.
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One argument, equal to the URL character for character.
    EXPECT_EQ(got, "1|" + url + "|");
    EXPECT_FALSE(fs::exists(dir.path / "pwned"));
}

TEST(UrlOpener, RefusesBadUrlsAndMissingPrograms) {
    // The program exists here, so the refusal comes from the URL; on the next line it is the other
    // way round.
    EXPECT_FALSE(UrlOpener::open("file:///etc/passwd", "/bin/true"));
    EXPECT_FALSE(UrlOpener::open("https://example.com", "/no/such/program"));
    EXPECT_TRUE(UrlOpener::open("https://example.com", "/bin/true"));
}

}  // namespace
