/*
 * Writes and reads the header of a replay file and carries the progress store in and out of it.
 * When recording, storeSnapshot turns the store into text values and headerText prints them with
 * the run's other settings. When playing, readReplay checks format and build, reads the header
 * line by line through Lines, and hands the same stream to the tape reader; presetStore then
 * rebuilds the store. The order and word count of the lines written must match what is read, so a
 * change on one side needs the same change on the other.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "app/BuildId.h"

namespace bendway {

using engine::Platform;
using engine::PrefStore;

namespace {

constexpr const char* MAGIC = "bendway-replay";

// These words are the ones readStore compares against, so both must change together.
const char* typeName(PrefStore::Type t) {
    switch (t) {
        case PrefStore::Type::Int:
            return "int";
        case PrefStore::Type::Float:
            return "float";
        default:
            return "string";
    }
}

// readHeader accepts exactly these three words.
const char* platformName(Platform p) {
    switch (p) {
        case Platform::Phone:
            return "phone";
        case Platform::Dev:
            return "dev";
        default:
            return "desktop";
    }
}

template <class T>
bool parse(const std::string& s, T& v) {
    // The whole text must be the number: 12x stops early and fails, and so does a number out of
    // T's range. Neither leading spaces nor a plus sign are taken.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Stricter than a number, so 2, 01 or true make the line invalid rather than count as set.
bool parseFlag(const std::string& s, bool& v) {
    if (s != "0" && s != "1") return false;
    v = s == "1";
    return true;
}

std::string floatText(float v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The header's lines, one at a time, each split into its words.
struct Lines {
    std::ifstream in;
    int line = 0;
    std::string text;
    std::vector<std::string> words;

    bool next() {
        // A failed read leaves line and words alone, so an error at the end of the file gives the
        // number of the last line that was read.
        if (!std::getline(in, text)) return false;
        ++line;
        words.clear();
        std::istringstream split(text);
        for (std::string w; split >> w;) words.push_back(w);
        return true;
    }
    // The next line, when it is `name` followed by `count` words.
    bool expect(const char* name, size_t count) {
        // The name counts as a word too: "switches 0 1 0 0" has five words and matches a count of
        // 4. A true result is what makes words[1] to words[count] valid to index.
        return next() && words.size() == count + 1 && words[0] == name;
    }
};

// Reads the store's lines into `h`; false with the problem.
bool readStore(Lines& in, ReplayHeader& h, std::string& problem) {
    // The count is only a loop bound and nothing is reserved from it, so a count larger than the
    // file fails at the first line that isn't there.
    size_t count = 0;
    if (!in.expect("store", 1) || !parse(in.words[1], count)) {
        problem = "line " + std::to_string(in.line) + ": expected \"store <count>\"";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        StoredValue v;
        // The order of the tests matters: the word count must hold before words 1 and 2 are read.
        // The key and a string value must each be a single word in their item form.
        bool ok = in.next() && in.words.size() == 4 && parseFlag(in.words[1], v.written) &&
                  engine::readItemText(in.words[2], v.key);
        if (ok) {
            const std::string& type = in.words[0];
            const std::string& text = in.words[3];
            // n and f serve only to check the text. The value itself is kept as text and converted
            // again in presetStore.
            int n;
            float f;
            if (type == "int")
                v.type = PrefStore::Type::Int, ok = parse(text, n);
            else if (type == "float")
                v.type = PrefStore::Type::Float, ok = parse(text, f);
            else if (type == "string")
                v.type = PrefStore::Type::String, ok = engine::readItemText(text, v.value);
            else
                ok = false;
            if (v.type != PrefStore::Type::String) v.value = text;
        }
        if (!ok) {
            problem = "line " + std::to_string(in.line) +
                      ": expected a stored value, \"int|float|string <written> <key> <value>\"";
            return false;
        }
        // Entries keep the file's order, and those read before a bad line stay in h; readReplay
        // then discards the whole replay.
        h.store.push_back(std::move(v));
    }
    return true;
}

// Reads the lines in their fixed order and stops at the first that doesn't fit. In each test,
// expect comes before the indexing, so a short line is refused before a word is taken from it.
bool readHeader(Lines& in, ReplayHeader& h, std::string& problem) {
    auto fail = [&](const char* expected) {
        problem = "line " + std::to_string(in.line) + ": expected \"" + expected + "\"";
        return false;
    };
    if (!in.expect("seed", 1) || !parse(in.words[1], h.seed)) return fail("seed <n>");
    if (!in.expect("scene", 1) || !engine::readItemText(in.words[1], h.scene))
        return fail("scene <name>");
    if (!in.expect("platform", 1)) return fail("platform desktop|phone|dev");
    const std::string& p = in.words[1];
    if (p != "desktop" && p != "phone" && p != "dev") return fail("platform desktop|phone|dev");
    h.platform = p == "phone" ? Platform::Phone : p == "dev" ? Platform::Dev : Platform::Desktop;
    if (!in.expect("autopilot", 1) || !parseFlag(in.words[1], h.autopilot))
        return fail("autopilot 0|1");
    scenes::MenuSwitches& s = h.switches;
    if (!in.expect("switches", 4) || !parseFlag(in.words[1], s.deletePrefs) ||
        !parseFlag(in.words[2], s.unlockAllCars) || !parseFlag(in.words[3], s.unlockAllLevels) ||
        !parseFlag(in.words[4], s.unlockLevels))
        return fail("switches 0|1 0|1 0|1 0|1");
    if (!in.expect("started", 1) || !parse(in.words[1], h.startedAt))
        return fail("started <unix seconds>");
    // The store comes last in the header, which leaves the stream at the tape.
    return readStore(in, h, problem);
}

}  // namespace

// Takes all keys, not just the written ones, because the run can depend on progress stored
// earlier. The written flag is kept apart so that a replay's report can list the same keys.
std::vector<StoredValue> storeSnapshot(const PrefStore& store) {
    std::vector<std::string> written = store.writtenKeys();
    std::vector<StoredValue> all;
    for (const std::string& key : store.keys()) {
        StoredValue v;
        v.type = store.typeOf(key);
        v.key = key;
        // The binary search needs writtenKeys to come back in sorted order.
        v.written = std::binary_search(written.begin(), written.end(), key);
        switch (v.type) {
            case PrefStore::Type::Int:
                v.value = std::to_string(store.getInt(key));
                break;
            case PrefStore::Type::Float:
                v.value = floatText(store.getFloat(key));
                break;
            default:
                v.value = store.getString(key);
                break;
        }
        all.push_back(std::move(v));
    }
    return all;
}

// Sets the values in two passes. The first fills the store and its marks are then forgotten; the
// second sets the written ones again, so that only those are marked.
void presetStore(PrefStore& store, const std::vector<StoredValue>& values) {
    auto set = [&](const StoredValue& v) {
        switch (v.type) {
            case PrefStore::Type::Int: {
                int n = 0;
                // readStore has already parsed this text as the same type, so for a header read
                // from a file the 0 above is always replaced.
                parse(v.value, n);
                store.setInt(v.key, n);
                break;
            }
            case PrefStore::Type::Float: {
                float f = 0;
                parse(v.value, f);
                store.setFloat(v.key, f);
                break;
            }
            default:
                store.setString(v.key, v.value);
                break;
        }
    };
    for (const StoredValue& v : values) set(v);
    store.forgetWritten();
    for (const StoredValue& v : values)
        if (v.written) set(v);
}

// The store and the scene must be filled in before this is called, since the text is a copy that
// later changes to the header don't reach.
std::string headerText(const ReplayHeader& h) {
    std::string out = std::string(MAGIC) + " " + std::to_string(REPLAY_FORMAT) + "\n";
    out += std::string("build ") + buildId() + "\n";
    out += "seed " + std::to_string(h.seed) + "\n";
    out += "scene ";
    engine::putItemText(out, h.scene);
    out += std::string("\nplatform ") + platformName(h.platform) + "\n";
    out += std::string("autopilot ") + (h.autopilot ? "1" : "0") + "\n";
    const scenes::MenuSwitches& s = h.switches;
    out += "switches ";
    for (bool on : {s.deletePrefs, s.unlockAllCars, s.unlockAllLevels, s.unlockLevels})
        out += on ? "1 " : "0 ";
    // The loop leaves a space after the last flag, and the newline takes its place: with only
    // unlockAllCars on, the line is "switches 0 1 0 0".
    out.back() = '\n';
    out += "started " + std::to_string(h.startedAt) + "\n";
    out += "store " + std::to_string(h.store.size()) + "\n";
    for (const StoredValue& v : h.store) {
        out += std::string(typeName(v.type)) + (v.written ? " 1 " : " 0 ");
        engine::putItemText(out, v.key);
        out += ' ';
        if (v.type == PrefStore::Type::String)
            engine::putItemText(out, v.value);
        else
            out += v.value;
        out += '\n';
    }
    return out;
}

// Checks from the general to the particular, so that the message fits: first whether it is a
// replay at all, then its format, then its build, and only then the contents.
std::optional<Replay> readReplay(const std::string& path, std::string* problem) {
    auto fail = [&](const std::string& what) -> std::optional<Replay> {
        *problem = "replay " + path + ": " + what;
        return std::nullopt;
    };
    Lines in;
    in.in.open(path, std::ios::binary);
    if (!in.in) return fail("cannot be read");
    const std::string format = std::to_string(REPLAY_FORMAT);
    if (!in.next() || in.words.size() != 2 || in.words[0] != MAGIC)
        return fail("not a replay (its first line should be \"" + std::string(MAGIC) + " " +
                    format + "\")");
    // Compared as text and before any later line is read, because the layout of the rest depends
    // on the format.
    if (in.words[1] != format)
        return fail("a replay of format " + in.words[1] + "; this build reads format " + format);
    if (!in.expect("build", 1)) return fail("line 2: expected \"build <id>\"");
    if (in.words[1] != buildId())
        return fail("recorded by build " + in.words[1] + "; this is build " + buildId() +
                    ", and a replay plays only on the build that made it");
    Replay r;
    std::string what;
    if (!readHeader(in, r.header, what))
        return fail(in.in.eof() ? "it stops in its header, at line " + std::to_string(in.line) +
                                      ": the file is cut short"
                                : what);
    // The stream now stands just past the last store line, where the tape begins, and the line
    // count goes along with it.
    if (!engine::readTape(in.in, in.line, r.tape, what)) return fail(what);
    return r;
}

}  // namespace bendway
