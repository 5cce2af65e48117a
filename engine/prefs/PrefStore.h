// Key-value progress store: int, float and string values under string keys.
// Reads come from memory; every write is committed to the backing SQLite file at once.
#pragma once

#include <memory>
#include <set>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// $XDG_DATA_HOME/bendway/progress.db, else ~/.local/share/bendway/progress.db.
std::string defaultProgressPath();

// Not thread-safe: the game touches it from the main loop only.
class PrefStore {
  public:
    enum class Type { None, Int, Float, String };

    // Store that forgets everything when destroyed (tests, headless runs).
    static std::unique_ptr<PrefStore> inMemory();
    // Store backed by the SQLite file at `path`, creating the file and its directories.
    // When the file cannot be opened, created or written, returns an in-memory store and
    // sets *problem (if given) to one message naming the path. A file that fails SQLite's
    // quick check is moved aside (to `path`.damaged-<UTC time>) and a fresh store opened
    // in its place; *problem then names both paths. Otherwise clears it.
    static std::unique_ptr<PrefStore> openFile(const std::string& path, std::string* problem);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key never written, or stored with another type, reads as defaultValue.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    // A set replaces both value and type. If the file cannot be written the value is
    // kept in memory and the failure is reported once on stderr.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    Type typeOf(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Keys set since the store was opened and still present, sorted (for run reports).
    std::vector<std::string> writtenKeys() const;
    // From now on only later sets count as written: a store preset from a
    // recording reports what the replayed run writes, as the recorded one did.
    void forgetWritten() { written_.clear(); }
    // Every key present, sorted.
    std::vector<std::string> keys() const;
    // Sets and deletes so far, so that a reader can tell when to look again.
    uint64_t changes() const { return changes_; }

    // True when values survive the process (backed by a file that opened fine).
    bool isPersistent() const { return db_ != nullptr; }
    // The backing file's path; empty for an in-memory store.
    const std::string& path() const { return path_; }

  private:
    using Value = std::variant<int, float, std::string>;
    struct Db;  // SQLite connection and its prepared statements, kept in the .cpp

    PrefStore();
    void set(const std::string& key, Value value);
    void reportWriteFailure(const char* what);

    std::unordered_map<std::string, Value> values_;
    std::set<std::string> written_;
    std::unique_ptr<Db> db_;
    std::string path_;
    uint64_t changes_ = 0;
    bool writeFailureReported_ = false;
};

}  // namespace engine
