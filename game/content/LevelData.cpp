#include "game/content/LevelData.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bendway {

using nlohmann::json;

namespace {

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
    int integer(const json& entry, const char* name) const {
        const json& v = field(entry, name);
        if (!v.is_number_integer()) fail(name, "must be a whole number");
        return v.get<int>();
    }
    std::string text(const json& entry, const char* name) const {
        const json& v = field(entry, name);
        if (!v.is_string() || v.get<std::string>().empty()) fail(name, "must be a non-empty text");
        return v.get<std::string>();
    }
};

LevelData readLevel(const json& entry, const std::string& path, int level) {
    Reader r{path, level};
    if (!entry.is_object()) throw LevelDataError(path + ": level " + std::to_string(level) + " is not an object");
    LevelData d;
    d.level = level;
    if (r.integer(entry, "level") != level) r.fail("level", "must be " + std::to_string(level) + " (levels in order)");
    d.theme = r.text(entry, "theme");
    d.trackLength = r.integer(entry, "trackLength");
    d.levelPlayerSpeed = r.integer(entry, "levelPlayerSpeed");
    d.laps = r.integer(entry, "laps");
    d.smashCount = r.integer(entry, "smashCount");
    d.smashColor = r.integer(entry, "smashColor");
    d.policeModeTotalOpponents = r.integer(entry, "policeModeTotalOpponents");
    const json& sets = r.field(entry, "coinSets");
    if (!sets.is_array()) r.fail("coinSets", "must be a list of pick-up set names");
    for (auto& s : sets) {
        if (!s.is_string()) r.fail("coinSets", "must be a list of pick-up set names");
        d.coinSets.push_back(s.get<std::string>());
    }
    const json& points = r.field(entry, "waypoints");
    if (!points.is_array() || points.size() < 5) r.fail("waypoints", "must list at least 5 [x, y] points");
    for (auto& p : points) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            r.fail("waypoints", "must list [x, y] number pairs");
        d.waypoints.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    return d;
}

}  // namespace

std::vector<LevelData> loadLevels(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelDataError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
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

const std::vector<LevelData>& levels() {
    static const std::vector<LevelData> table = loadLevels(levelsPath());
    return table;
}

const LevelData& levelData(int n) { return levels()[size_t(std::clamp(n, 1, LEVEL_COUNT) - 1)]; }

}  // namespace bendway
