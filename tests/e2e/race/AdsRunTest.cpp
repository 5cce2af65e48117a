// The real binary's ads: a race shows the banner at the bottom edge, and
// --no-ads stores "adsRemoved" and shows none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunBinary.h"

using nlohmann::json;

namespace {

TEST(AdsRun, NoAdsStoresTheFlagAndShowsNoBanner) {
    struct Case {
        std::vector<std::string> extra;
        bool banner;
        int adsRemoved;
    } table[] = {
        {{}, true, 0},
        {{"--no-ads"}, false, 1},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.adsRemoved);
        auto run = testsupport::runBinary(testsupport::raceArgs(1, 1, 120, c.extra));
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
        json r = json::parse(run.out);
        EXPECT_EQ(r["ads"]["adsRemoved"], c.adsRemoved);
        EXPECT_EQ(r["ads"]["banner"]["shown"], c.banner);
        EXPECT_EQ(r["ads"]["banner"]["position"], "LowerCenter");
        EXPECT_EQ(r["ads"]["card"], "none");
        EXPECT_EQ(r["prefs"].value("adsRemoved", 0), c.adsRemoved);
    }
}

}  // namespace
