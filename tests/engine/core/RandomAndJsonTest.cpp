/*
 * Checks that random streams repeat per seed and keep within their bounds, and that JSON output is
 * exact and valid whatever values go in. Values are stored in a Json tree and compared as dumped
 * text, down to key order and indentation.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/Json.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SameSeedSameStreamAndBoundsAreInclusive) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        // Two streams may agree on single draws, so one difference in 100 is enough.
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
        float f = a.range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // -2 to 2 holds five values, and 2000 draws must reach both ends. With the bounds reversed,
    // range() returns its first argument.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.range(7, 7), 7);
    EXPECT_EQ(a.range(9, 3), 9);
}

TEST(Json, DumpsOrderedObjectsAndExactNumbers) {
    Json r = Json::object();
    r["b"] = 1;
    r["a"] = 0.1f;
    // A double keeps its 16 digits, while the float 0.1f must come out as 0.1, not as its widened
    // value. Keys stay in insertion order, b before a.
    r["c"] = 1.0 / 3;
    r["s"] = "quote \" and \\ and \n";
    r["n"] = Json::array();
    r["n"].push(150.0f);
    r["n"].push(false);
    r["big"] = 1e20;
    EXPECT_EQ(r.dump(),
              "{\n  \"b\": 1,\n  \"a\": 0.1,\n  \"c\": 0.3333333333333333,\n"
              "  \"s\": \"quote \\\" and \\\\ and \\n\",\n  \"n\": [\n    150,\n    false\n  ],\n"
              "  \"big\": 1e+20\n}");
    EXPECT_EQ(r.find("a")->number(), 0.1);
    EXPECT_EQ(r.find("zz"), nullptr);
}

// Reports carry stored strings and seeds as they are: whatever they hold, the
// text must stay JSON a parser accepts.
TEST(Json, StaysValidForAnyStringAndNumber) {
    struct Case {
        const char* what;
        Json value;
        const char* text;
    };
    // Invalid UTF-8 is replaced byte by byte, so a cut-short pair gives two replacement
    // characters. The largest seed would round up to 2^64 if it passed through a double. JSON has
    // no NaN or infinity, hence null.
    const Case cases[] = {
        {"accented text kept", "Jo\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x8F\x81",
         "\"Jo\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x8F\x81\""},
        {"stray byte", "a\xFFz", "\"a\xEF\xBF\xBDz\""},
        {"lone continuation", "\x80", "\"\xEF\xBF\xBD\""},
        {"cut-short sequence", "\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"seed from 2^63", uint64_t(9223372036854775808ull), "9223372036854775808"},
        {"largest seed", UINT64_MAX, "18446744073709551615"},
        {"NaN float", std::numeric_limits<float>::quiet_NaN(), "null"},
        {"infinite double", std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.dump(), c.text) << c.what;
}
