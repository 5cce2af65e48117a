// The window a run opens: the progress store's, the command line's over it,
// and the window file of older builds taken into the store once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/Png.h"
#include "tests/support/RunBinary.h"

namespace {

using testsupport::runBinary;

// Each row runs the Settings scene in a data directory of its own, optionally seeded with a
// window.txt, and is judged twice: the screenshot's size gives the window that opened, and the
// "prefs" in the printed report give what was stored. The two can differ, as in the last row,
// which draws at 640x480 yet must store no width. Without a display the test is skipped.
TEST(WindowSettingsRun, TheStoredWindowOpensAndTheOldFileIsTakenOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (./test runs under xvfb-run)";
    struct Case {
        const char* name;
        const char* oldFile;  // window.txt as an older build left it, or null
        std::vector<std::string> extra;
        int width, height;
        int storedWidth;  // "WindowWidth" written by the run, 0 for none
    } table[] = {
        {"old file only", "width 900\nheight 500\nfullscreen 0\n", {}, 900, 500, 900},
        {"store wins over the old file",
         "width 900\nheight 500\n",
         {"--set-int", "WindowWidth=1024", "--set-int", "WindowHeight=768"},
         1024,
         768,
         1024},
        {"damaged old file", "width 5\n", {}, 1280, 720, 1280},
        {"the command line's size is only for the picture",
         nullptr,
         {"--size", "640x480"},
         640,
         480,
         0},
    };
    for (const Case& c : table) {
        // The process id keeps parallel runs apart and the row's index keeps rows apart, so the
        // third row's names end in "-2". The subtraction works only while c is a reference into
        // the table.
        std::string stem =
            "/tmp/bendway-window-" + std::to_string(getpid()) + "-" + std::to_string(&c - table);
        std::filesystem::create_directories(stem + "-data");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the binary starts.
        if (c.oldFile) std::ofstream(stem + "-data/window.txt") << c.oldFile;
        std::vector<std::string> args = {"--scene",      "Settings",    "--frames", "3",
                                         "--screenshot", stem + ".png", "--report", "-",
                                         "--data-dir",   stem + "-data"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto r = runBinary(args);
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        testsupport::Png shot = testsupport::readPng(stem + ".png");
        EXPECT_EQ(shot.width, c.width) << c.name;
        EXPECT_EQ(shot.height, c.height) << c.name;
        // A report that is not JSON throws here, ending the test before the later rows and this
        // row's cleanup.
        auto prefs = nlohmann::json::parse(r.out)["prefs"];
        if (c.storedWidth) {
            // A missing key reads as 0 and so fails against 900, 1024 or 1280.
            EXPECT_EQ(prefs.value("WindowWidth", 0), c.storedWidth) << c.name;
        } else {
            EXPECT_FALSE(prefs.contains("WindowWidth")) << c.name;
        }
        std::filesystem::remove(stem + ".png");
        std::filesystem::remove_all(stem + "-data");
    }
}

}  // namespace
