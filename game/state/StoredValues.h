// The valid range of every value the game reads from the progress store, and
// the reads that keep to it. The store is outside data: a value edited by
// hand, left by another version or damaged is read as the key's default or
// clamped into its range (the table says which), never used as it stands.
#pragma once

#include <span>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace bendway::keys {

enum class Outside { Default, Clamp };
enum class Match { Exact, Numbered, Prefix };  // Numbered: the key, then a decimal number

struct StoredRange {
    const char* key;
    Match match;
    engine::PrefStore::Type type;
    double lo, hi;  // value bounds of ints and floats; byte length bounds of strings
    Outside outside;
    std::span<const int> only = {};  // when given, the only valid ints (with Default)
};

// The table's entry for `key`; throws std::logic_error for a key it does not
// list, so that a new reader cannot skip it unnoticed.
const StoredRange& rangeOf(const std::string& key);

// A value never written, or stored with another type, reads as `fallback`;
// one outside its range as `fallback` or clamped into it. Reading a key as
// another type than the table's throws std::logic_error.
int readInt(const engine::PrefStore& prefs, const std::string& key, int fallback = 0);
float readFloat(const engine::PrefStore& prefs, const std::string& key, float fallback = 0.0f);
std::string readString(const engine::PrefStore& prefs, const std::string& key,
                       const std::string& fallback = "");

// Adds to a stored counter, stopping at the ends of its range instead of wrapping.
void addToCounter(engine::PrefStore& prefs, const std::string& key, int amount);

}  // namespace bendway::keys
