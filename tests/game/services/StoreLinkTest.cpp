/*
 * Checks that the store buttons hand a page's address to the browser as one unchanged argument and
 * refuse addresses that are not web pages. A small shell script stands in for the browser and
 * records its arguments in a file, which a test reads after pressing a button. Each read removes
 * the file, so the next one shows only later starts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "game/services/MoreApps_Invoke.h"
#include "game/services/RateUs.h"
#include "tests/game/services/ServicesFixture.h"

using namespace bendway;
namespace fs = std::filesystem;

namespace {

// A browser that writes the arguments it was given to a file.
struct StoreLinkTest : bendway::test::ServicesFixture {
    fs::path dir, args, browser;

    void SetUp() override {
        ServicesFixture::SetUp();
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("bendway-links-" + std::to_string(getpid()));
        fs::create_directories(dir);
        args = dir / "args";
        browser = dir / "browser";
        // One line per start, appended, so a start that should not have happened shows.
        std::ofstream(browser) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" >> '" << args.string()
                               << "'\necho >> '" << args.string() << "'\n";
        // The unnamed stream above has closed by now, so the script is complete on disk before
        // anything starts it. It writes the argument count first: a single argument abc gives
        // 1|abc|.
        fs::permissions(browser, fs::perms::owner_all);
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        fs::remove_all(dir);
    }

    // The browser runs detached; give it time to write its line.
    std::string received() {
        // Waits up to about 5 seconds (500 times 10 ms). The order of the checks matters:
        // file_size throws for a missing file, and lastChar needs at least one byte. The newline
        // is written by a second command, so without it the line may be unfinished.
        for (int i = 0;
             i < 500 && (!fs::exists(args) || fs::file_size(args) == 0 || lastChar() != '\n'); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(args);
        std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fs::remove(args);
        return all;
    }
    char lastChar() {
        std::ifstream in(args, std::ios::ate);
        in.seekg(-1, std::ios::end);
        return char(in.get());
    }
};

// A shell would give &, ; and $( ) a meaning of their own; a count of 1 and the same text show
// that the address arrived whole.
TEST_F(StoreLinkTest, BothButtonsHandTheirPageToTheBrowser) {
    auto& rate = world.createObject("RateUs").addComponent<RateUs>();
    auto& more = world.createObject("MoreApps").addComponent<MoreApps_Invoke>();
    rate.browser = more.browser = browser.string();
    rate._url = "https://store.example.com/app?id=bendway&x=$(id)";
    more.moreApps_url = "http://store.example.com/dev;name";

    EXPECT_TRUE(rate.OpenMoreAppsURL());
    EXPECT_EQ(received(), "1|" + rate._url + "|\n");
    EXPECT_TRUE(more.OpenMoreAppsURL());
    EXPECT_EQ(received(), "1|" + more.moreApps_url + "|\n");
    EXPECT_EQ(count("moreApps_url Invoked"), 2);
}

// The six are an empty address, three other schemes, a host starting with a dash and an address
// with spaces. Each returns false and logs one line.
TEST_F(StoreLinkTest, AddressesThatAreNotWebPagesNeverReachAProgram) {
    auto& rate = world.createObject("RateUs").addComponent<RateUs>();
    rate.browser = browser.string();
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "https://-oProxy=x",
                            "https://a.example.com/ ; touch /tmp/x", "market://details?id=x"}) {
        rate._url = url;
        EXPECT_FALSE(rate.OpenMoreAppsURL()) << url;
    }
    // Started after the refused ones: its line is the only one.
    rate._url = "https://store.example.com";
    EXPECT_TRUE(rate.OpenMoreAppsURL());
    EXPECT_EQ(received(), "1|https://store.example.com|\n");
    EXPECT_EQ(count("moreApps_url not opened"), 6);
}

}  // namespace
