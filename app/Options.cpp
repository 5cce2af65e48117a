/*
 * Turns the command line into an Options value, or into a message and an exit status. CLI11 splits
 * the arguments, while sizes, counts, the seed and KEY=VALUE pairs stay text at first and are
 * converted here, so that an error can quote the input and name its range. The checks that follow
 * share one problem string: the first failure fills it and the later checks are then skipped.
 * Options come back only when that string is still empty at the end.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <iostream>

namespace bendway {

namespace {

// KEY=VALUE with a non-empty key; the value is parsed by `parse`.
template <class T, class Parse>
std::string addAssignments(std::vector<std::string>& raw, std::vector<std::pair<std::string, T>>& out,
                           Parse parse, const char* option) {
    for (auto& item : raw) {
        // The first equals sign splits the item, so the value may contain more of them: a=b=c
        // gives key a and value b=c, while =5 has its sign at 0 and is refused for want of a key.
        auto eq = item.find('=');
        if (eq == std::string::npos || eq == 0)
            return std::string(option) + " takes KEY=VALUE, got \"" + item + "\"";
        T value;
        if (!parse(item.substr(eq + 1), value))
            return std::string(option) + ": \"" + item.substr(eq + 1) + "\" is not a valid value for " +
                   item.substr(0, eq);
        // Order and repeated keys are kept. The values are later stored in this order, so the last
        // one given for a key wins.
        out.emplace_back(item.substr(0, eq), value);
    }
    // An empty string means that every item was accepted.
    return {};
}

// Reads through long long so that a number too large for an int is still seen whole and can be
// refused by range: 3000000000 parses, then fails against INT32_MAX.
bool parseInt(const std::string& s, int& v) {
    try {
        size_t used = 0;
        long long n = std::stoll(s, &used);
        // stoll stops at the first character it can't use, so for 12abc it reports 2 used of 5,
        // and the mismatch refuses the text.
        if (used != s.size() || n < INT32_MIN || n > INT32_MAX) return false;
        v = int(n);
        // stoll throws on text with no number, including an empty value, and on overflow; the
        // catch turns both into a plain false.
        return true;
    } catch (...) {
        return false;
    }
}

// Like parseInt, this needs the whole text used. A false return may leave v changed, as for 1.5x,
// where 1.5 is already stored; the caller drops it.
bool parseFloat(const std::string& s, float& v) {
    try {
        size_t used = 0;
        v = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Accepts any text, the empty one too, so KEY= stores an empty string here although it is an error
// for ints and floats.
bool parseString(const std::string& s, std::string& v) {
    v = s;
    return true;
}

// All of `s` as a decimal number of type T, no sign for unsigned T; false
// when it does not fit.
template <class T>
bool wholeNumber(std::string_view s, T& v) {
    // Unlike stoll, from_chars skips no leading spaces and takes no plus sign. It reports overflow
    // in err, and end shows whether characters were left over.
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && err == std::errc() && end == s.data() + s.size();
}

// Splits at the first x and requires whole numbers on both sides: 1280x720 gives 1280 and 720,
// while 1280x720x2 fails because 720x2 is not all digits. The size pair may be partly filled on
// failure, so it is used only after a true return.
bool parseSize(const std::string& s, std::pair<int, int>& size) {
    const size_t x = s.find('x');
    return x != std::string::npos && wholeNumber(std::string_view(s).substr(0, x), size.first) &&
           wholeNumber(std::string_view(s).substr(x + 1), size.second) && size.first >= 160 &&
           size.second >= 120 && size.first <= 16384 && size.second <= 16384;
}

}  // namespace

// Works in three stages: declare the options, let CLI11 parse, then convert and cross-check. CLI11
// writes through references into o and the local strings, so these must outlive app.parse.
// exitCode is set only when nothing is returned.
std::optional<Options> parseOptions(int argc, char** argv, int* exitCode) {
    Options o;
    CLI::App app{"Bendway: an arcade racer on an endless road that bends left and right.", "bendway"};
    std::vector<std::string> ints, floats, strings;
    std::string size, frames, seedText;
    app.add_flag("--headless", o.headless, "Run with no window and no sound");
    app.add_option("--scene", o.scene, "Start in this scene");
    app.add_option("--frames", frames, "Run this many 1/60 s steps, then stop");
    // The option's handle is kept because its count tells whether --seed was given at all, which
    // neither the text nor the number can show.
    auto* seed =
        app.add_option("--seed", seedText, "Seed of the random source (same seed, same race)");
    auto* dataDir = app.add_option("--data-dir", o.dataDir, "Folder of the progress store");
    app.add_option("--set-int", ints, "Store an int in the progress store before starting (KEY=V)");
    app.add_option("--set-float", floats, "Store a float before starting (KEY=V)");
    app.add_option("--set-string", strings, "Store a string before starting (KEY=V)");
    app.add_option("--report", o.report, "Write a JSON report of the game state at the end (- for stdout)");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames) and exit");
    app.add_option("--frame-stats", o.frameStats,
                   "Write the frame times of a windowed run as JSON at exit, the first 120 frames "
                   "left out (- for stdout)");
    app.add_flag("--unpaced", o.unpaced,
                 "Windowed: step as fast as frames draw, drawing every step (for measuring)");
    app.add_flag("--autopilot", o.autopilot, "Let the computer drive the player's car");
    app.add_flag("--no-ads", o.noAds, "Switch ads off for good (stores adsRemoved=1)");
    std::string levelMap;
    app.add_option("--level-map", levelMap,
                   "Level map form, stored for later runs: carousel (cards, results screen) or list")
        ->check(CLI::IsMember({"carousel", "list"}));
    app.add_flag("--log", o.log, "Print the game's diagnostic lines");
    auto* phone = app.add_flag("--phone", o.phone, "Run as on a phone: touches and tilt");
    // The development and phone modes exclude each other, so CLI11 itself reports the two together
    // as a parse error.
    app.add_flag("--dev", o.dev, "Run as in the development environment")->excludes(phone);
    auto* windowed = app.add_flag("--windowed", o.windowed, "Start in a window");
    app.add_flag("--fullscreen", o.fullscreen, "Start full screen")->excludes(windowed);
    app.add_option("--size", size, "Window size, WxH (for example 1280x720)");
    app.add_flag("--delete-prefs", o.deletePrefs,
                 "Developer: erase the stored progress when the main menu first opens");
    app.add_flag("--unlock-all-cars", o.unlockAllCars, "Developer: own all eight vehicles");
    app.add_flag("--unlock-all-levels", o.unlockAllLevels,
                 "Developer: open levels 1 to 29 of every mode");
    app.add_flag("--unlock-modes", o.unlockModes,
                 "Developer: open the police chase, smash and crash and shooting modes (not with "
                 "--phone)");
    app.add_option("--record", o.record, "Write a replay of the run to this file when it ends");
    app.add_option("--replay", o.replay,
                   "Play a replay file to the same end, headless or in a window");

    try {
        // CallForHelp derives from ParseError, so its handler has to stand first; otherwise --help
        // would end as an error with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        *exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "bendway: " << e.what() << "\nUsage: bendway [OPTIONS]   (bendway --help lists them)\n";
        *exitCode = 2;
        return std::nullopt;
    }
    // The conversions run only after a successful parse, when the raw strings are complete.
    std::string problem = addAssignments(ints, o.setInts, parseInt, "--set-int");
    if (problem.empty()) problem = addAssignments(floats, o.setFloats, parseFloat, "--set-float");
    if (problem.empty()) problem = addAssignments(strings, o.setStrings, parseString, "--set-string");
    // The pair is local so that o.size stays unset unless both numbers are in range.
    if (problem.empty() && !size.empty()) {
        std::pair<int, int> wh;
        if (!parseSize(size, wh))
            problem = "--size takes WxH from 160x120 to 16384x16384, got \"" + size + "\"";
        else
            o.size = wh;
    }
    // Zero is refused here, so from this point o.frames == 0 can only mean that no step count was
    // given. The checks below rely on that.
    if (problem.empty() && !frames.empty() && (!wholeNumber(frames, o.frames) || o.frames < 1))
        problem = "--frames takes a number of steps from 1 to " + std::to_string(INT_MAX) +
                  ", got \"" + frames + "\"";
    // Testing the count rather than the text means that an empty seed is refused instead of
    // passing for one not given. The unsigned type also refuses a minus sign.
    if (problem.empty() && seed->count() > 0 && !wholeNumber(seedText, o.seed))
        problem = "--seed takes a whole number from 0 to " + std::to_string(UINT64_MAX) +
                  ", got \"" + seedText + "\"";
    if (problem.empty() && dataDir->count() > 0 && o.dataDir.empty())
        problem = "--data-dir needs a folder, got an empty one";
    // A replay file decides the run: its seed, store, scene, device and switches.
    if (problem.empty() && !o.replay.empty())
        for (const char* decided : {"--record", "--seed", "--autopilot", "--set-int", "--set-float",
                                    "--set-string", "--scene", "--phone", "--dev", "--size",
                                    "--fullscreen", "--no-ads", "--level-map", "--delete-prefs",
                                    "--unlock-all-cars", "--unlock-all-levels", "--unlock-modes"})
            if (app.count(decided) > 0 && problem.empty())
                problem = std::string("--replay takes the run from its file: drop ") + decided;
    // A headless run has no window to close, so it needs a length from the command line or from a
    // replay's tape.
    if (problem.empty() && o.headless && o.frames == 0 && o.replay.empty())
        problem = "--headless needs --frames N (or --replay FILE)";
    if (problem.empty() && o.headless && !o.screenshot.empty())
        problem = "--screenshot needs a window; drop --headless";
    // o.frames is still the command line's own number here, so a replay also needs --frames for a
    // screenshot.
    if (problem.empty() && !o.screenshot.empty() && o.frames == 0)
        problem = "--screenshot needs --frames N: the picture is of the last step";
    // When both options are given, the message names --unpaced.
    if (problem.empty() && o.headless && (!o.frameStats.empty() || o.unpaced))
        problem = std::string(o.unpaced ? "--unpaced" : "--frame-stats") +
                  " needs a window; drop --headless";
    if (!problem.empty()) {
        std::cerr << "bendway: " << problem << "\nUsage: bendway [OPTIONS]   (bendway --help lists them)\n";
        *exitCode = 2;
        return std::nullopt;
    }
    // Kept apart from the number so that --seed 0 is a real seed and not a request for the clock.
    o.seedGiven = seed->count() > 0;
    // Left unset without the option, so the form already in the store stays as it is. IsMember has
    // ruled out other words, so anything but carousel is list, stored as 0.
    if (!levelMap.empty()) o.levelMapForm = levelMap == "carousel" ? 1 : 0;
    return o;
}

}  // namespace bendway
