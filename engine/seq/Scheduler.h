// Owns running sequences and deferred calls and resumes them once a step,
// from its own loop, so long chains of sub-sequences never deepen the stack.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/seq/Seq.h"

namespace engine {

struct SeqRecord {
    enum class Wake { Frame, GameTime, RealTime };

    uint64_t id = 0;
    const Time* time = nullptr;
    const void* owner = nullptr;
    std::vector<Seq::Handle> stack;  // innermost sub-sequence last
    std::function<void()> call;      // set for deferred calls
    Wake wake = Wake::Frame;
    double due = 0;
    int64_t suspendFrame = 0;
    bool pushed = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    bool isCall() const { return bool(call); }
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SeqHandle start(const void* owner, Seq seq);
    SeqHandle invoke(const void* owner, double delaySeconds, std::function<void()> fn);
    void stop(SeqHandle handle);
    // Sequences only: deferred calls survive (deactivation keeps them).
    void stopSequences(const void* owner);
    // Sequences and deferred calls (the owner is going away).
    void stopAll(const void* owner);
    void cancelInvokes(const void* owner);
    bool isRunning(SeqHandle handle) const;
    bool isInvoking(const void* owner) const;
    size_t count() const;
    // Room for `running` sequences and calls at once, each sequence with room
    // to await one sub-sequence: a scene that knows its most asks as it is
    // built, and starting them in play allocates no record.
    void reserve(size_t running);

    // Resumes every sequence and runs every call whose wait is over.
    void step();

private:
    bool isDue(const SeqRecord& r) const;
    void drive(SeqRecord& r);
    void finish(SeqRecord& r);
    SeqRecord* findRecord(uint64_t id) const;
    std::unique_ptr<SeqRecord> newRecord();

    const Time& time_;
    std::vector<std::unique_ptr<SeqRecord>> records_;
    // Finished records, kept for the next start so that starting allocates nothing once warm.
    std::vector<std::unique_ptr<SeqRecord>> spare_;
    uint64_t nextId_ = 1;
    int stepping_ = 0;
};

}  // namespace engine
