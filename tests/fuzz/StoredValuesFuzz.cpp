// The reads of stored values: whatever a store holds under whatever key, a
// read gives the caller's fallback or a value inside the key's range.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "game/state/StoredValues.h"

namespace {

// Keys as the game builds them, with some that are not quite.
const char* const KEYS[] = {"GameType",
                            "SelectedLevel",
                            "HLLevelRank_",
                            "SelectedFlag",
                            "SpeedPercent1",
                            "HandlingPercent7",
                            "BrakePercent",
                            "TotalCoins",
                            "BestTime_3",
                            "PlayerName",
                            "SelectedPlayerNameIndexes",
                            "LevelRank_30",
                            "LevelRank12",
                            "CardHPLevelRank4",
                            "FinalScore-1",
                            "FreshLevelUnlocked",
                            "7",
                            "Option4",
                            "LevelRank_x",
                            "Unknown"};

// Consumes bytes from the front of the input.
struct Bytes {
    const uint8_t* p;
    size_t n;
    template <class T>
    T take() {
        // Zeroed first, so a read beyond the end of the input still gives defined bytes: with 2
        // bytes left for a 4-byte int, k is 2, the other two bytes stay zero and n drops to 0,
        // which ends the caller's loop.
        T v{};
        const size_t k = n < sizeof v ? n : sizeof v;
        std::memcpy(&v, p, k);
        p += k, n -= k;
        return v;
    }
};

// Aborts instead of using assert, so the check also holds in builds with NDEBUG, and libFuzzer
// reports the input that led here.
void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bendway::keys;
    using enum engine::PrefStore::Type;
    auto store = engine::PrefStore::inMemory();
    Bytes in{data, size};
    while (in.n > 0) {
        // One byte picks both key and operation: 0x35 has 21 in its low five bits, which wraps
        // round the 20 keys to SelectedLevel, and 1 in its top three, so a float goes in under
        // that key.
        const auto pick = in.take<uint8_t>();
        const std::string key = KEYS[(pick & 0x1f) % std::size(KEYS)];
        switch (pick >> 5) {
            case 0:
                store->setInt(key, in.take<int>());
                break;
            case 1:
                store->setFloat(key, in.take<float>());
                break;
            case 2: {
                const size_t len = in.take<uint8_t>() % (in.n + 1);
                store->setString(key, std::string(reinterpret_cast<const char*>(in.p), len));
                in.p += len, in.n -= len;
                break;
            }
            case 3:
                store->deleteKey(key);
                break;
            // The values 4 to 7 all land here, so half of the possible bytes add to a counter.
            default: {
                const int amount = in.take<int>();
                try {
                    addToCounter(*store, key, amount);
                } catch (const std::logic_error&) {
                }
            }
        }
    }
    // Reads start once the writes are over, so they meet whatever the sequence left, such as a
    // string under a number's key.
    for (const char* key : KEYS) {
        try {
            const StoredRange& r = rangeOf(key);
            if (r.type == Int) {
                const int i = readInt(*store, key, -12345);
                check(i == -12345 || (i >= r.lo && i <= r.hi));
            } else if (r.type == Float) {
                const float f = readFloat(*store, key, -12345.0f);
                // A NaN fails each of these comparisons, so a stored one has to come back as the
                // fallback.
                check(f == -12345.0f || (f >= r.lo && f <= r.hi));
            } else {
                const std::string s = readString(*store, key, "fallback");
                // For a string key the range's upper end bounds the length, not a value.
                check(s == "fallback" || s.size() <= r.hi);
            }
        } catch (const std::logic_error&) {
            // The keys the game never builds have no range.
            check(!std::strcmp(key, "Unknown") || !std::strcmp(key, "LevelRank_x") ||
                  !std::strcmp(key, "BrakePercent"));
        }
    }
    return 0;
}
