/*
 * Requests from the frame loop become jobs in a ring, which one thread takes in order to call the
 * listener. Showing and closing change the atomic state at once and their callbacks trail behind,
 * while a load only counts as loaded when the thread reaches its job. settle() lets the frame loop
 * wait until the thread has caught up.
 */
#include "game/services/AdNetwork.h"

namespace bendway {

// thread_ is declared last, so the ring and counters exist before run() starts.
AdNetwork::AdNetwork(Listener& listener) : listener_(listener), thread_([this] { run(); }) {}

AdNetwork::~AdNetwork() {
    // The stop job queues behind earlier ones, which are still delivered before the join.
    post({AdKind::banner, AdEvent::closed, true});
    thread_.join();
}

void AdNetwork::load(AdKind kind) {
    slot(kind).store(Slot::loading);
    post({kind, AdEvent::loaded, false});
}

bool AdNetwork::show(AdKind kind) {
    if (kind == AdKind::banner || anyShowing()) return false;
    Slot was = Slot::loaded;
    // A shown ad is used up: the next one must be loaded afresh.
    if (!slot(kind).compare_exchange_strong(was, Slot::none)) return false;
    showing_.store(int(kind));
    post({kind, AdEvent::opening, false});
    return true;
}

void AdNetwork::earnReward() {
    if (showing_.load() == int(AdKind::rewarded))
        post({AdKind::rewarded, AdEvent::earnedReward, false});
}

void AdNetwork::close() {
    // The exchange lets a repeated close post nothing.
    int kind = showing_.exchange(NOT_SHOWING);
    if (kind != NOT_SHOWING) post({AdKind(kind), AdEvent::closed, false});
}

void AdNetwork::destroy(AdKind kind) {
    slot(kind).store(Slot::none);
}

void AdNetwork::settle() {
    uint32_t target = posted_.load();
    for (uint32_t done = delivered_.load(); done != target; done = delivered_.load())
        delivered_.wait(done);
}

void AdNetwork::post(Job job) {
    uint32_t at = posted_.load(std::memory_order_relaxed);
    // Full: wait for the thread to take one (it never waits on us).
    for (uint32_t done = delivered_.load(); at - done >= CAPACITY; done = delivered_.load())
        delivered_.wait(done);
    jobs_[at % CAPACITY] = job;
    // Published only after the job is in place, since the thread reads the slot once this count
    // moves.
    posted_.store(at + 1);
    posted_.notify_one();
}

void AdNetwork::run() {
    for (uint32_t next = 0;; ++next) {
        posted_.wait(next);
        Job job = jobs_[next % CAPACITY];
        if (job.stop) return;
        if (job.event == AdEvent::loaded) {
            // Dropped while it loaded: nothing arrives.
            Slot was = Slot::loading;
            if (slot(job.kind).compare_exchange_strong(was, Slot::loaded))
                listener_.onAdEvent(*this, job.kind, job.event);
        } else {
            listener_.onAdEvent(*this, job.kind, job.event);
        }
        // Counted after the callback returns, so settle() cannot return while the listener is
        // still running.
        delivered_.store(next + 1);
        delivered_.notify_all();
    }
}

}  // namespace bendway
