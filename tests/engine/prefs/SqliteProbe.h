// Looks at a progress file with SQLite directly, past the store, to check what is really on disk.
#pragma once

#include <string>

namespace engine::test {

// Result of PRAGMA integrity_check ("ok" when sound), or the error that stopped it.
std::string integrityCheck(const std::string& path);
// Number of rows in the store's table, or -1 when it cannot be read.
int prefRowCount(const std::string& path);
// Whether a row with exactly this key exists (looked up with a bound parameter).
bool hasPrefRow(const std::string& path, const std::string& key);

}  // namespace engine::test
