// An event any number of handlers listen to. Advertising callbacks may raise
// it or change the listeners from another thread, and nothing here may wait
// on a lock: the list is immutable and replaced by compare-and-swap of a raw
// pointer, and a replaced list is freed only once no raise is walking any
// list. A raise walks the snapshot it loaded, so handlers may subscribe or
// unsubscribe (themselves included) while it runs.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

#include "game/services/Delegate.h"

namespace bendway {

template <class... Args>
class MulticastEvent {
  public:
    using Handler = Delegate<Args...>;

    MulticastEvent() = default;
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;
    ~MulticastEvent() {
        delete list_.load();
        freeAll(retired_.exchange(nullptr));
    }

    // Appends; the same handler twice is called twice.
    void subscribe(Handler handler) {
        if (!handler) return;
        replace([&](const List* old) {
            auto* next = old ? new List(*old) : new List;
            next->handlers.push_back(handler);
            return next;
        });
    }

    // Removes the last equal handler; nothing when there is none.
    void unsubscribe(Handler handler) {
        replace([&](const List* old) -> List* {
            if (!old) return nullptr;
            auto it = std::find(old->handlers.rbegin(), old->handlers.rend(), handler);
            if (it == old->handlers.rend()) return nullptr;
            auto* next = new List(*old);
            next->handlers.erase(next->handlers.begin() +
                                 (std::distance(it, old->handlers.rend()) - 1));
            return next;
        });
    }

    // Calls every handler subscribed when the raise began, in subscription order.
    void raise(Args... args) const {
        Reading reading(*this);
        if (const List* snapshot = list_.load())
            for (const Handler& h : snapshot->handlers) h(args...);
    }

    size_t size() const {
        Reading reading(*this);
        const List* snapshot = list_.load();
        return snapshot ? snapshot->handlers.size() : 0;
    }

  private:
    struct List {
        std::vector<Handler> handlers;
        List* nextRetired = nullptr;
        List() = default;
        List(const List& other) : handlers(other.handlers) {}
    };

    static_assert(std::atomic<List*>::is_always_lock_free);
    static_assert(std::atomic<int>::is_always_lock_free);

    // Counts the raises in progress while one walks a list. All accesses are
    // sequentially consistent: the freeing argument below relies on one order.
    struct Reading {
        const MulticastEvent& event;
        explicit Reading(const MulticastEvent& e) : event(e) { event.readers_.fetch_add(1); }
        ~Reading() { event.readers_.fetch_sub(1); }
    };

    // makeNext builds the replacement from the current list, or returns null
    // when nothing is to change; a lost race rebuilds from the winner's list.
    template <class F>
    void replace(F makeNext) {
        Reading reading(*this);  // keeps `old` alive while the copy is made
        List* old = list_.load();
        for (;;) {
            List* next = makeNext(old);
            if (!next) return;
            if (list_.compare_exchange_weak(old, next)) break;
            delete next;
        }
        if (old) retire(old);
        // A list is pushed only after it was unlinked, and all are taken
        // before the count is read: when it reads 1 (this change alone), any
        // raise that could still hold one of them has finished, and later
        // raises load only newer lists.
        List* taken = retired_.exchange(nullptr);
        if (readers_.load() == 1)
            freeAll(taken);
        else
            for (List* l = taken; l;) {
                List* after = l->nextRetired;
                retire(l);
                l = after;
            }
    }

    void retire(List* list) {
        list->nextRetired = retired_.load();
        while (!retired_.compare_exchange_weak(list->nextRetired, list)) {
        }
    }

    static void freeAll(List* list) {
        while (list) {
            List* after = list->nextRetired;
            delete list;
            list = after;
        }
    }

    std::atomic<List*> list_{nullptr};  // empty until the first subscription
    std::atomic<List*> retired_{nullptr};
    mutable std::atomic<int> readers_{0};
};

}  // namespace bendway
