// The advertising network the game runs on: a banner, an interstitial and a
// rewarded video, each loaded, shown and closed as a mobile ad SDK does,
// with nothing fetched from anywhere. Like such an SDK it reports back from
// a thread of its own; the frame loop only requests, and the ad cards
// (AdCards) tell it when the player has watched or closed an ad.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace bendway {

enum class AdKind { banner, interstitial, rewarded };
enum class AdEvent { loaded, opening, earnedReward, closed };

class AdNetwork {
  public:
    // Called on the network's thread, never on the frame loop.
    struct Listener {
        virtual void onAdEvent(AdNetwork& network, AdKind kind, AdEvent event) = 0;

      protected:
        ~Listener() = default;
    };

    explicit AdNetwork(Listener& listener);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Frame loop only: requests an ad of that kind; `loaded` follows.
    void load(AdKind kind);
    // Shows a loaded interstitial or rewarded video; false when none is
    // loaded or another is on screen.
    bool show(AdKind kind);
    // The player watched the rewarded video to its end.
    void earnReward();
    // The player closed the ad on screen.
    void close();

    // Any thread: drops the ad of that kind, shown or not.
    void destroy(AdKind kind);
    bool exists(AdKind kind) const { return slot(kind).load() != Slot::none; }
    bool isLoaded(AdKind kind) const { return slot(kind).load() == Slot::loaded; }
    // The interstitial or rewarded video on screen, if any.
    bool anyShowing() const { return showing_.load() != NOT_SHOWING; }
    AdKind showing() const { return AdKind(showing_.load()); }

    // Waits until every callback asked for so far has been delivered, so
    // that the frame loop sees them at a fixed point of the step.
    void settle();

  private:
    enum class Slot { none, loading, loaded };
    struct Job {
        AdKind kind;
        AdEvent event;
        bool stop;
    };
    static constexpr int NOT_SHOWING = -1;
    static constexpr uint32_t CAPACITY = 64;

    std::atomic<Slot>& slot(AdKind kind) { return slots_[int(kind)]; }
    const std::atomic<Slot>& slot(AdKind kind) const { return slots_[int(kind)]; }
    // One producer (the frame loop), one consumer (the thread): a ring of
    // jobs between two counters, with no lock on either side.
    void post(Job job);
    void run();

    Listener& listener_;
    std::array<std::atomic<Slot>, 3> slots_{};
    std::atomic<int> showing_{NOT_SHOWING};
    std::array<Job, CAPACITY> jobs_{};
    std::atomic<uint32_t> posted_{0}, delivered_{0};
    std::thread thread_;

    static_assert(std::atomic<Slot>::is_always_lock_free);
    static_assert(std::atomic<uint32_t>::is_always_lock_free);
};

}  // namespace bendway
