/*
 * Opens the database afresh for each question, runs one statement on it and closes it again, so no
 * state is shared between calls. Conn owns the handle and closes it on each way out. Statements
 * are finalized before that, since sqlite3_close refuses a connection that still has one open.
 */
#include "tests/engine/prefs/SqliteProbe.h"

#include <sqlite3.h>

namespace engine::test {

namespace {

// Connection that closes itself.
struct Conn {
    sqlite3* db = nullptr;
    explicit Conn(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a missing file is an error, so a probe cannot create the
        // database it was asked about.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails, and it still has to be
            // closed.
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~Conn() { sqlite3_close(db); }
};

}  // namespace

std::string integrityCheck(const std::string& path) {
    Conn c(path);
    if (!c.db) return "cannot open";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(c.db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) {
        // The message belongs to the connection; the returned string copies it before c closes.
        return sqlite3_errmsg(c.db);
    }
    std::string result;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (!result.empty()) result += "\n";
        result += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return result.empty() ? std::string(sqlite3_errmsg(c.db)) : result;
}

int prefRowCount(const std::string& path) {
    Conn c(path);
    if (!c.db) return -1;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(c.db, "SELECT count(*) FROM prefs", -1, &s, nullptr) != SQLITE_OK) {
        return -1;
    }
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
}

bool hasPrefRow(const std::string& path, const std::string& key) {
    Conn c(path);
    if (!c.db) return false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(c.db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &s, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    // Parameters count from 1, result columns from 0.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

}  // namespace engine::test
