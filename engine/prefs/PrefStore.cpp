/*
 * Keeps typed key-value pairs in memory and mirrors each change to an SQLite file. openFile()
 * checks the file, prepares the write statements and loads every row it understands into values_;
 * from then on reads are served from memory alone, and the setters and deletes write to the
 * database first and to memory second. A store without a database, from inMemory() or a failed
 * open, works the same way but forgets everything at the end. Trouble with the disk therefore
 * never stops the game from reading back what it set.
 */
#include "engine/prefs/PrefStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// Type tags in the file; the numbers are part of the file format.
constexpr int TAG_INT = 1;
constexpr int TAG_FLOAT = 2;  // stored as the float's 32 bits: REAL loses -0.0 and NaN
constexpr int TAG_STRING = 3;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value) WITHOUT ROWID";
// Replaces the type along with the value, so a key that held an int can become a string and still
// has one row.
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM prefs";
constexpr const char* SELECT_ALL_SQL = "SELECT key, type, value FROM prefs";

std::string openProblem(const std::string& path, const std::string& reason) {
    return "progress store " + path + " cannot be opened: " + reason +
           "; progress will not be saved this run";
}

// A free name beside `path` that says the file is damaged and when it was found so.
std::string damagedName(const std::string& path) {
    // The stamp takes sixteen characters and a terminator, so it fits.
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string name = path + ".damaged-" + stamp;
    std::error_code ec;
    // A second damaged file within the same second gets "-2", the next "-3". If exists() itself
    // fails it returns false, which ends the loop.
    for (int n = 2; std::filesystem::exists(name, ec); ++n)
        name = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return name;
}

}  // namespace

// Owns the connection and the statements reused for every write, so dropping it at any stage of
// opening releases what was made so far.
struct PrefStore::Db {
    sqlite3* conn = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    // Statements go first: sqlite3_close refuses to close a connection that still has some. Both
    // calls accept null, which covers a Db that was only partly set up.
    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_close(conn);
    }

    std::string lastWriteError;

    // SQLite's message, with the system's reason when there is one ("unable to open
    // database file" alone does not tell a player what is wrong).
    std::string error() const {
        // SQLite leaves the handle null only when it could not allocate one.
        if (!conn) return "out of memory";
        std::string message = sqlite3_errmsg(conn);
        if (const int err = sqlite3_system_errno(conn); err != 0) {
            message += std::string(" (") + std::strerror(err) + ")";
        }
        return message;
    }

    // Runs a statement that was bound by the caller; true when it completed.
    bool run(sqlite3_stmt* stmt) {
        // One step is enough, as the write statements return no rows. The reset follows failures
        // too, because a statement that has been stepped can't be bound again until it is reset.
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        if (!done) lastWriteError = error();
        sqlite3_reset(stmt);
        return done;
    }

    bool prepare(const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(conn, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
               SQLITE_OK;
    }
};

// XDG_DATA_HOME=/data makes /data the base, while a relative "data" is passed over for
// .local/share under HOME. When HOME is unset or empty the user's entry in the password database
// supplies the directory, and the current directory is the last resort.
std::string defaultProgressPath() {
    namespace fs = std::filesystem;
    fs::path base;
    // XDG says a relative value is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "bendway" / "progress.db").string();
}

PrefStore::PrefStore() = default;
// Defined here because destroying db_ needs the full definition of Db.
PrefStore::~PrefStore() = default;

// db_ stays null, which is what makes the setters and deletes skip their SQL.
std::unique_ptr<PrefStore> PrefStore::inMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore);
}

// Hands back a working store whatever happens: each failure goes through fail(), which fills in
// problem, if given, and returns an empty in-memory store. An empty problem afterwards means the
// file is in use and sound.
std::unique_ptr<PrefStore> PrefStore::openFile(const std::string& path, std::string* problem) {
    auto fail = [&](const std::string& reason) {
        if (problem) *problem = openProblem(path, reason);
        return inMemory();
    };
    if (problem) problem->clear();
    if (path.empty()) return fail("no path given");

    namespace fs = std::filesystem;
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no parent; there is nothing to create then, and "." is checked below
    // instead.
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return fail("cannot create directory " + parent.string() + ": " + ec.message());
    }
    if (fs::is_directory(path, ec)) return fail("it is a directory");
    // Checked here because SQLite, refused the create, retries read-only and then reports
    // only that the file does not exist.
    const std::string dir = parent.empty() ? "." : parent.string();
    // Creating a file takes both write and search permission on its directory. An existing file
    // skips this test.
    if (!fs::exists(path, ec) && access(dir.c_str(), W_OK | X_OK) != 0) {
        return fail("cannot write in directory " + dir + ": " + std::strerror(errno));
    }

    auto db = std::make_unique<Db>();
    // SQLite usually sets conn even when opening fails, so the message can be read from it and Db
    // still has to close it.
    if (sqlite3_open_v2(path.c_str(), &db->conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        return fail(db->error());
    }
    // A write that finds the file locked by another instance waits a little, not forever.
    sqlite3_busy_timeout(db->conn, 500);
    // Asked to open for writing, SQLite may settle for read-only without an error, which would
    // otherwise show up only at the first save.
    if (sqlite3_db_readonly(db->conn, "main") == 1) return fail("file is read-only");

    // The check is the first access to the file, so a file that is not a database or is
    // damaged is found before anything is written to it.
    std::string verdict;
    // quick_check answers with the single row "ok" or with rows describing the damage; the first
    // row is enough to tell them apart.
    auto keepFirst = [](void* out, int, char** values, char**) {
        std::string& first = *static_cast<std::string*>(out);
        if (first.empty()) first = values[0] ? values[0] : "";
        return 0;
    };
    const int checked = sqlite3_exec(db->conn, "PRAGMA quick_check", keepFirst, &verdict, nullptr);
    // Damage shows either as an error code or as a verdict other than "ok". Other errors, such as
    // a file that is not a database or one that stays locked, fall through to the plain failure
    // below and leave the file where it is.
    if (checked == SQLITE_CORRUPT || (checked == SQLITE_OK && verdict != "ok")) {
        // Never written again: kept aside for recovery, with its journal, and a fresh
        // store takes its place.
        db.reset();
        const std::string aside = damagedName(path);
        std::error_code moved;
        fs::rename(path, aside, moved);
        if (moved) return fail("it is damaged and cannot be moved aside: " + moved.message());
        // Either file may be absent, hence the test. A journal left behind would sit beside the
        // fresh database under the name SQLite expects for its own.
        for (const char* journal : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (fs::exists(path + journal, ignored))
                fs::rename(path + journal, aside + journal, ignored);
        }
        // The path is free now, so this call creates a new database. It clears problem first; if
        // it is still empty afterwards the fresh store opened and the move is reported, otherwise
        // the new failure is the one worth keeping.
        auto fresh = openFile(path, problem);
        if (problem && problem->empty())
            *problem = "progress store " + path + " is damaged; moved it to " + aside +
                       " and started a fresh store";
        return fresh;
    }
    if (checked != SQLITE_OK) return fail(db->error());

    std::string mode;
    auto keepMode = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
    };
    if (sqlite3_exec(db->conn, "PRAGMA journal_mode=WAL", keepMode, &mode, nullptr) != SQLITE_OK) {
        return fail(db->error());
    }
    // SQLite does not treat a refused switch as an error; it answers with the mode still in force,
    // such as "delete", so the answer has to be compared.
    if (mode != "wal") return fail("write-ahead journal unavailable (journal mode " + mode + ")");
    // NORMAL in WAL mode survives a crash of the process, only a power cut may lose the
    // last writes; FULL would cost an fsync per write.
    if (sqlite3_exec(db->conn, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db->conn, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(db->error());
    }
    // Needs the table to exist, so it comes after the schema.
    if (!db->prepare(UPSERT_SQL, &db->upsert) || !db->prepare(DELETE_SQL, &db->remove) ||
        !db->prepare(DELETE_ALL_SQL, &db->removeAll)) {
        return fail(db->error());
    }

    // Rows go straight into values_ and not through set(), so loading writes nothing back and
    // leaves written_ and changes_ alone.
    std::unique_ptr<PrefStore> store(new PrefStore);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db->conn, SELECT_ALL_SQL, -1, &select, nullptr) != SQLITE_OK) {
        return fail(db->error());
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        // The byte count keeps keys that contain a zero byte whole.
        std::string key(keyText, sqlite3_column_bytes(select, 0));
        const int tag = sqlite3_column_int(select, 1);
        const int storage = sqlite3_column_type(select, 2);
        // Rows this code did not write (edited by hand, a later format) are skipped.
        if (tag == TAG_INT && storage == SQLITE_INTEGER) {
            // Read as 64 bits and checked, so 3000000000 is skipped instead of wrapping to a
            // negative int.
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                continue;
            }
            store->values_[std::move(key)] = static_cast<int>(v);
        } else if (tag == TAG_FLOAT && storage == SQLITE_INTEGER) {
            // Undoes the bit cast in set(): 1065353216 is 0x3F800000, which is 1.0f.
            const auto bits = static_cast<std::uint32_t>(sqlite3_column_int64(select, 2));
            store->values_[std::move(key)] = std::bit_cast<float>(bits);
        } else if (tag == TAG_STRING && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            store->values_[std::move(key)] = std::string(text, sqlite3_column_bytes(select, 2));
        }
    }
    sqlite3_finalize(select);
    // The loop also ends on a read error. A half-loaded store would pass for the full one, so it
    // is dropped for an empty one in memory.
    if (rc != SQLITE_DONE) return fail(db->error());

    // Attached last: from here on changes reach the file.
    store->db_ = std::move(db);
    store->path_ = path;
    return store;
}

// The stored type must match, here and in the other getters: nothing is converted, so a key
// holding the float 2.0 gives getInt() its default.
int PrefStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::getFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PrefStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void PrefStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void PrefStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

// Saves to the file first, then updates memory even if saving failed, so the new value holds for
// the rest of the run.
void PrefStore::set(const std::string& key, Value value) {
    if (db_) {
        sqlite3_stmt* s = db_->upsert;
        // SQLITE_STATIC makes SQLite borrow the bytes without copying them, so key and value must
        // stay put until the statement has run.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 2, TAG_INT);
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(s, 2, TAG_FLOAT);
            // Bound as 64 bits to keep the pattern positive: -0.0f is 0x80000000 and is stored as
            // 2147483648.
            sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const std::string& str = std::get<std::string>(value);
            sqlite3_bind_int(s, 2, TAG_STRING);
            sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
        }
        if (!db_->run(s)) reportWriteFailure("saving a value");
        sqlite3_clear_bindings(s);  // the bound strings are the caller's
    }
    // The move waits until here because the statement above may still point into the string.
    values_.insert_or_assign(key, std::move(value));
    // Holds keys set through this object, not those loaded from the file. The counter goes up even
    // when the value is the same as before.
    written_.insert(key);
    ++changes_;
}

bool PrefStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

PrefStore::Type PrefStore::typeOf(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return Type::None;
    // The index follows the order of the alternatives in Value, so reordering them would change
    // the types reported here.
    switch (it->second.index()) {
        case 0:
            return Type::Int;
        case 1:
            return Type::Float;
        default:
            return Type::String;
    }
}

// A key that doesn't exist is no error: the statement matches no row, and changes_ still goes up.
void PrefStore::deleteKey(const std::string& key) {
    if (db_) {
        sqlite3_bind_text(db_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (!db_->run(db_->remove)) reportWriteFailure("deleting a value");
        sqlite3_clear_bindings(db_->remove);
    }
    values_.erase(key);
    written_.erase(key);
    ++changes_;
}

void PrefStore::deleteAll() {
    // Takes no parameters, so there is nothing to bind or clear.
    if (db_ && !db_->run(db_->removeAll)) reportWriteFailure("deleting all values");
    values_.clear();
    written_.clear();
    ++changes_;
}

std::vector<std::string> PrefStore::writtenKeys() const {
    return {written_.begin(), written_.end()};
}

std::vector<std::string> PrefStore::keys() const {
    std::vector<std::string> all;
    all.reserve(values_.size());
    for (auto& [key, value] : values_) all.push_back(key);
    // Gives callers a stable order that doesn't depend on how values_ keeps its entries.
    std::sort(all.begin(), all.end());
    return all;
}

// Prints once per store, so a full disk doesn't flood the log with a line for each save. Callers
// must have a db_, since its last error is read here.
void PrefStore::reportWriteFailure(const char* what) {
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    std::fprintf(stderr,
                 "progress store %s cannot be written (%s: %s); changes are kept only until "
                 "the game closes\n",
                 path_.c_str(), what, db_->lastWriteError.c_str());
}

}  // namespace engine
