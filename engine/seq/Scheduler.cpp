/*
 * Runs coroutine sequences and delayed calls from one flat list of records. A wait stores its wake
 * condition in the record it reaches through the coroutine's promise; step() tests that condition,
 * and drive() resumes the innermost frame on the record's stack. A finished record stays in the
 * list until the outermost step() moves it to the spares, so code run by one record can start or
 * stop others while the list is being walked.
 */
#include "engine/seq/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Ref.h"

namespace engine {

// Waits are sums of 1/60 s steps; this absorbs their rounding.
static constexpr double TIME_EPSILON = 1e-6;

namespace {

constexpr size_t FRAME_CLASS_BYTES = 64;
constexpr size_t POOLED_CLASSES = 32;  // frames up to 2 KiB are pooled

// Never destroyed: frames may be freed by other statics during exit.
std::vector<void*>& framePool(size_t sizeClass) {
    static auto* pools = new std::vector<void*>[POOLED_CLASSES];
    return pools[sizeClass];
}

// Rounds up, so 64 bytes give class 1 and 65 give class 2.
size_t frameClass(size_t size) { return (size + FRAME_CLASS_BYTES - 1) / FRAME_CLASS_BYTES; }

// A sequence that used a handle emptied while it waited has simply ended;
// any other error reaches the caller of step().
void rethrowUnlessEmptyRef(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EmptyRef&) {
    }
}

}  // namespace

void* Seq::promise_type::operator new(std::size_t size) {
    size_t c = frameClass(size);
#if defined(__SANITIZE_ADDRESS__)
    c = POOLED_CLASSES;  // the address sanitizer must see every frame's own lifetime
#endif
    if (c >= POOLED_CLASSES) return ::operator new(size);
    std::vector<void*>& pool = framePool(c);
    if (pool.empty()) {
        pool.reserve(16);
        // Allocates the full class size, not the requested one, so that any later frame of the
        // same class fits the block.
        return ::operator new(c * FRAME_CLASS_BYTES);
    }
    void* frame = pool.back();
    pool.pop_back();
    return frame;
}

void Seq::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    // Must arrive at the same class as operator new did for this size, or a block would enter a
    // pool whose frames are larger than it.
    size_t c = frameClass(size);
#if defined(__SANITIZE_ADDRESS__)
    c = POOLED_CLASSES;
#endif
    if (c >= POOLED_CLASSES) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& pool = framePool(c);
    if (pool.size() == pool.capacity()) {
        // Growing the pool could fail; then the frame simply goes back to the heap.
        try {
            pool.reserve(pool.capacity() * 2 + 16);
        } catch (...) {
            ::operator delete(frame);
            return;
        }
    }
    pool.push_back(frame);
}

Seq& Seq::operator=(Seq&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Seq::~Seq() {
    if (h_) h_.destroy();
}

// Only queues the child: control returns to drive(), which sees `pushed` and resumes the child
// next. release() hands the frame to the record's stack, so the Seq's destructor no longer
// destroys it.
void Seq::await_suspend(Handle parent) {
    SeqRecord* r = parent.promise().record;
    assert(r && "a sequence must be started by a behaviour before it awaits");
    Handle child = release();
    child.promise().record = r;
    r->stack.push_back(child);
    r->pushed = true;
}

void WaitSeconds::await_suspend(Seq::Handle h) const {
    SeqRecord* r = h.promise().record;
    r->wake = realtime ? SeqRecord::Wake::RealTime : SeqRecord::Wake::GameTime;
    r->due = (realtime ? r->time->realtimeSinceStartup : r->time->time) + seconds;
    // Holds the wait back to a later frame even when `seconds` is 0: begun in frame 10, it resumes
    // in frame 11 at the earliest.
    r->suspendFrame = r->time->frameCount;
}

void WaitNextFrame::await_suspend(Seq::Handle h) const {
    SeqRecord* r = h.promise().record;
    r->wake = SeqRecord::Wake::Frame;
    r->suspendFrame = r->time->frameCount;
}

Scheduler::~Scheduler() {
    // The stacks hold plain coroutine handles, which free nothing themselves, so suspended frames
    // have to be destroyed here.
    for (auto& r : records_) finish(*r);
}

std::unique_ptr<SeqRecord> Scheduler::newRecord() {
    if (spare_.empty()) return std::make_unique<SeqRecord>();
    std::unique_ptr<SeqRecord> rec = std::move(spare_.back());
    spare_.pop_back();
    // As new, keeping only the room its stack had.
    std::vector<Seq::Handle> stack = std::move(rec->stack);
    *rec = SeqRecord{};
    rec->stack = std::move(stack);
    return rec;
}

void Scheduler::reserve(size_t running) {
    constexpr size_t DEPTH = 2;  // a sequence and one sub-sequence it awaits
    records_.reserve(running);
    spare_.reserve(running);
    for (auto* list : {&records_, &spare_})
        for (auto& rec : *list) rec->stack.reserve(DEPTH);
    // Counts records in use as well as spares: with 3 in use and 2 spare, reserve(8) adds 3.
    while (records_.size() + spare_.size() < running) {
        spare_.push_back(std::make_unique<SeqRecord>());
        spare_.back()->stack.reserve(DEPTH);
    }
}

SeqHandle Scheduler::start(const void* owner, Seq seq) {
    if (!seq) return {};
    auto rec = newRecord();
    SeqRecord& r = *rec;
    r.id = nextId_++;
    r.time = &time_;
    r.owner = owner;
    Seq::Handle h = seq.release();
    h.promise().record = &r;
    r.stack.push_back(h);
    // Listed before its first run, so a stopAll() for its owner made from inside the sequence
    // already reaches it.
    records_.push_back(std::move(rec));
    uint64_t id = r.id;
    // Runs the sequence up to its first wait before returning, so the handle may name one that has
    // already ended.
    drive(r);
    return {id};
}

SeqHandle Scheduler::invoke(const void* owner, double delaySeconds, std::function<void()> fn) {
    if (!fn) return {};
    auto rec = newRecord();
    rec->id = nextId_++;
    rec->time = &time_;
    rec->owner = owner;
    rec->call = std::move(fn);
    rec->wake = SeqRecord::Wake::GameTime;
    // A negative delay counts as 0, and even then the call waits for a step in a later frame.
    rec->due = time_.time + std::max(0.0, delaySeconds);
    rec->suspendFrame = time_.frameCount;
    uint64_t id = rec->id;
    records_.push_back(std::move(rec));
    return {id};
}

SeqRecord* Scheduler::findRecord(uint64_t id) const {
    for (auto& r : records_)
        if (r->id == id) return r.get();
    return nullptr;
}

void Scheduler::finish(SeqRecord& r) {
    // A coroutine cannot be destroyed while it executes. The request is noted instead, and drive()
    // calls finish() again once the frame has suspended.
    if (r.running) {
        r.stopRequested = true;
        return;
    }
    while (!r.stack.empty()) {
        Seq::Handle h = r.stack.back();
        // Popped before it is destroyed, so a destructor in the frame that stops this record again
        // finds only the frames still left.
        r.stack.pop_back();
        h.destroy();
    }
    r.call = nullptr;
    r.finished = true;
}

void Scheduler::stop(SeqHandle handle) {
    if (!handle) return;
    if (SeqRecord* r = findRecord(handle.id)) finish(*r);
}

void Scheduler::stopSequences(const void* owner) {
    for (auto& r : records_)
        if (r->owner == owner && !r->isCall() && !r->finished) finish(*r);
}

void Scheduler::stopAll(const void* owner) {
    for (auto& r : records_)
        if (r->owner == owner && !r->finished) finish(*r);
}

void Scheduler::cancelInvokes(const void* owner) {
    for (auto& r : records_)
        if (r->owner == owner && r->isCall() && !r->finished) finish(*r);
}

bool Scheduler::isRunning(SeqHandle handle) const {
    SeqRecord* r = handle ? findRecord(handle.id) : nullptr;
    // A sequence stopped during its own run counts as ended at once, though its frames live until
    // drive() regains control.
    return r && !r->finished && !r->stopRequested;
}

bool Scheduler::isInvoking(const void* owner) const {
    return std::any_of(records_.begin(), records_.end(), [&](auto& r) {
        return r->owner == owner && r->isCall() && !r->finished;
    });
}

size_t Scheduler::count() const {
    return size_t(std::count_if(records_.begin(), records_.end(),
                                [](auto& r) { return !r->finished && !r->stopRequested; }));
}

bool Scheduler::isDue(const SeqRecord& r) const {
    // The frame test also keeps records added during a step from being resumed by that same pass.
    if (r.finished || r.running || time_.frameCount <= r.suspendFrame) return false;
    switch (r.wake) {
        case SeqRecord::Wake::Frame: return true;
        case SeqRecord::Wake::GameTime: return time_.time + TIME_EPSILON >= r.due;
        case SeqRecord::Wake::RealTime: return time_.realtimeSinceStartup + TIME_EPSILON >= r.due;
    }
    return false;
}

// Resumes the top of the stack until something waits. If A awaits B, the stack goes from [A] to
// [A, B]; B runs, is popped when done, and A continues in the same loop, so the depth of awaiting
// never becomes recursion.
void Scheduler::drive(SeqRecord& r) {
    r.running = true;
    std::exception_ptr error;
    while (!r.stack.empty() && !r.stopRequested) {
        Seq::Handle h = r.stack.back();
        r.pushed = false;
        h.resume();
        if (h.done()) {
            // Copied out first, because the promise holding the error dies with the frame.
            error = h.promise().error;
            r.stack.pop_back();
            h.destroy();
            // The error is not thrown into the awaiting callers: their frames are still on the
            // stack, and finish() destroys them.
            if (error) break;
            continue;  // the caller carries on in this same pass
        }
        if (r.pushed) continue;  // a sub-sequence was awaited: run it now
        break;                   // waiting
    }
    // Cleared before finish(), which would otherwise only note another stop request.
    r.running = false;
    if (r.stack.empty() || r.stopRequested || error) finish(r);
    if (error) rethrowUnlessEmptyRef(error);
}

void Scheduler::step() {
    struct Nesting {
        int& depth;
        ~Nesting() { --depth; }
    } nesting{++stepping_};
    // Indexed, because resumed code may append records and reallocate the list; the records
    // themselves do not move.
    for (size_t i = 0; i < records_.size(); ++i) {
        SeqRecord& r = *records_[i];
        if (!isDue(r)) continue;
        if (r.isCall()) {
            auto fn = std::move(r.call);
            r.call = nullptr;
            // Marked finished before the call, so it runs once even if it throws, and a
            // cancelInvokes() inside it passes over this record.
            r.finished = true;
            fn();
        } else {
            drive(r);
        }
    }
    // A nested step() leaves the list alone, since compacting it would shift records under the
    // outer loop's index.
    if (stepping_ != 1) return;
    size_t kept = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i]->finished)
            spare_.push_back(std::move(records_[i]));
        else if (kept++ != i)
            records_[kept - 1] = std::move(records_[i]);
    }
    records_.resize(kept);
}

}  // namespace engine
