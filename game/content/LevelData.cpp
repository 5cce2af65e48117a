/*
 * Reads the level table from a JSON file and checks every value before the rest of the game can
 * use it. levelData() asks levels(), which on its first call sends the file through loadLevels()
 * and parseLevels(), and readLevel() then turns each entry into a LevelData. The first fault found
 * ends the whole load with a LevelDataError that starts with the path, so a partly read table is
 * never handed out.
 */
#include "game/content/LevelData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/content/art/Themes.h"

namespace bendway {

using nlohmann::json;

namespace {

// Keeps a reference to the path, so it must not outlive the string it was built from. As fail()
// never returns, code after a failed check can rely on the value being good.
struct Reader {
    const std::string& path;
    int level;

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw LevelDataError(path + ": level " + std::to_string(level) + ": field \"" + field + "\" " + problem);
    }
    const json& field(const json& entry, const char* name) const {
        auto it = entry.find(name);
        if (it == entry.end()) fail(name, "is missing");
        return *it;
    }
    // Read as 64 bits first: get<int> would wrap a larger number silently.
    int integer(const json& entry, const char* name, int lo, int hi) const {
        const json& v = field(entry, name);
        if (!v.is_number_integer()) fail(name, "must be a whole number");
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed,
        // hence the two branches. The unsigned one tests hi first, in 64 bits: 4294967297 is
        // refused against a hi of 100, where a plain int would have wrapped to 1. hi itself must
        // not be negative, or its cast would become huge.
        const bool inRange =
            v.is_number_unsigned()
                ? v.get<uint64_t>() <= uint64_t(hi) && int64_t(v.get<uint64_t>()) >= lo
                : v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
        if (!inRange)
            fail(name, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
                           ", is " + v.dump());
        return int(v.get<int64_t>());
    }
    std::string text(const json& entry, const char* name) const {
        const json& v = field(entry, name);
        if (!v.is_string() || v.get<std::string>().empty()) fail(name, "must be a non-empty text");
        return v.get<std::string>();
    }
};

// The ranges keep a level's cost near the shipped ones (track length and
// waypoints make objects and per-step work) and the course drawable on the
// map: within MAX_COORDINATE pixels of its centre, no two neighbours (the
// last and the first included) closer than MIN_SPACING, whose bend
// directions would be 0/0.
constexpr int MAX_TRACK_LENGTH = 20000;
constexpr size_t MIN_WAYPOINTS = 5, MAX_WAYPOINTS = 64, MAX_COIN_SETS = 16;
constexpr float MAX_COORDINATE = 1000, MIN_SPACING = 0.5f;

LevelData readLevel(const json& entry, const std::string& path, int level) {
    Reader r{path, level};
    if (!entry.is_object()) throw LevelDataError(path + ": level " + std::to_string(level) + " is not an object");
    LevelData d;
    d.level = level;
    // The entry must name its own place in the list: a 3 in second place passes the range check
    // but fails here, with "must be 2".
    if (r.integer(entry, "level", 1, LEVEL_COUNT) != level)
        r.fail("level", "must be " + std::to_string(level) + " (levels in order)");
    d.theme = r.text(entry, "theme");
    if (art::themeIndex(d.theme) < 0) r.fail("theme", "names no theme: \"" + d.theme + "\"");
    d.trackLength = r.integer(entry, "trackLength", 4000, MAX_TRACK_LENGTH);
    d.levelPlayerSpeed = r.integer(entry, "levelPlayerSpeed", 1, 100);
    d.laps = r.integer(entry, "laps", 1, 10);
    d.smashCount = r.integer(entry, "smashCount", 1, 50);
    d.smashColor = r.integer(entry, "smashColor", 1, 5);
    d.policeModeTotalOpponents = r.integer(entry, "policeModeTotalOpponents", 1, 5);
    const json& sets = r.field(entry, "coinSets");
    // An empty list passes, and repeated names are kept in their order.
    if (!sets.is_array() || sets.size() > MAX_COIN_SETS)
        r.fail("coinSets",
               "must be a list of up to " + std::to_string(MAX_COIN_SETS) + " pick-up set names");
    for (auto& s : sets) {
        if (!s.is_string()) r.fail("coinSets", "must be a list of pick-up set names");
        std::string name = s.get<std::string>();
        if (std::find(std::begin(PICK_UP_SETS), std::end(PICK_UP_SETS), name) ==
            std::end(PICK_UP_SETS))
            r.fail("coinSets", "names no pick-up set: \"" + name + "\"");
        d.coinSets.push_back(name);
    }
    const json& points = r.field(entry, "waypoints");
    if (!points.is_array() || points.size() < MIN_WAYPOINTS || points.size() > MAX_WAYPOINTS)
        r.fail("waypoints", "must list " + std::to_string(MIN_WAYPOINTS) + " to " +
                                std::to_string(MAX_WAYPOINTS) + " [x, y] points");
    for (auto& p : points) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            r.fail("waypoints", "must list [x, y] number pairs");
        engine::Vec2 v(p[0].get<double>(), p[1].get<double>());
        // Written as a negated "within" test so that NaN, which fails every comparison, is refused
        // too.
        if (!(std::abs(v.x) <= MAX_COORDINATE && std::abs(v.y) <= MAX_COORDINATE))
            r.fail("waypoints", "must lie within " + std::to_string(int(MAX_COORDINATE)) +
                                    " of the centre, has " + p.dump());
        d.waypoints.push_back(v);
    }
    // The modulo closes the loop: with 5 points the last round compares point 5 with point 1. Only
    // neighbours are compared, so the course may cross itself or come back to an earlier spot.
    for (size_t i = 0; i < d.waypoints.size(); ++i)
        if (glm::length(d.waypoints[(i + 1) % d.waypoints.size()] - d.waypoints[i]) < MIN_SPACING)
            r.fail("waypoints", "has points " + std::to_string(i + 1) + " and " +
                                    std::to_string((i + 1) % d.waypoints.size() + 1) +
                                    " at the same place");
    return d;
}

}  // namespace

std::vector<LevelData> loadLevels(const std::string& path) {
    // With an error code the query does not throw; a path that does not exist gives false and is
    // reported by the open check below.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw LevelDataError(path + ": is a directory, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelDataError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parseLevels(text.str(), path);
}

// The path only labels error messages here; nothing is opened.
std::vector<LevelData> parseLevels(const std::string& text, const std::string& path) {
    // The false turns parser exceptions off: bad text, an empty file included, gives a discarded
    // value, which becomes a LevelDataError like the other faults.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw LevelDataError(path + ": is not valid JSON");
    auto it = doc.find("levels");
    if (!doc.is_object() || it == doc.end() || !it->is_array())
        throw LevelDataError(path + ": needs a \"levels\" list");
    if (it->size() != size_t(LEVEL_COUNT))
        throw LevelDataError(path + ": needs " + std::to_string(LEVEL_COUNT) + " levels, has " +
                             std::to_string(it->size()));
    std::vector<LevelData> out;
    for (int i = 0; i < LEVEL_COUNT; ++i) out.push_back(readLevel((*it)[size_t(i)], path, i + 1));
    return out;
}

std::string levelsPath() { return std::string(BENDWAY_DATA_DIR) + "/levels.json"; }

// Loaded once, on first use, and kept until the program ends, so later edits to the file are not
// seen. If loading throws, the table stays unset and the next call tries again.
const std::vector<LevelData>& levels() {
    static const std::vector<LevelData> table = loadLevels(levelsPath());
    return table;
}

// Numbers outside the range get the nearest level: 0 gives the first, LEVEL_COUNT + 1 the last.
// The index always fits because parseLevels() accepts exactly LEVEL_COUNT entries.
const LevelData& levelData(int n) { return levels()[size_t(std::clamp(n, 1, LEVEL_COUNT) - 1)]; }

}  // namespace bendway
