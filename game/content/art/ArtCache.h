// Builds each piece of art on first request and keeps it for the life of the
// program, so a scene pays only for what it uses. Safe to call from several
// threads; returned references stay valid (map nodes never move).
#pragma once

#include <map>
#include <mutex>

namespace bendway::art {

template <class Key, class Value>
class ArtCache {
  public:
    template <class Make>
    const Value& get(const Key& key, Make&& make) {
        std::lock_guard lock(mutex);
        auto it = items.find(key);
        if (it == items.end()) it = items.emplace(key, make()).first;
        return it->second;
    }

  private:
    std::mutex mutex;
    std::map<Key, Value> items;
};

}  // namespace bendway::art
