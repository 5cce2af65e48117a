// An event any number of handlers listen to. Advertising callbacks may change
// the listeners from another thread, so the list is immutable and replaced by
// compare-and-swap; a raise walks the snapshot it loaded, so handlers may
// subscribe or unsubscribe (themselves included) while it runs.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/services/Delegate.h"

namespace bendway {

template <class... Args>
class MulticastEvent {
  public:
    using Handler = Delegate<Args...>;

    // Appends; the same handler twice is called twice.
    void subscribe(Handler handler) {
        if (!handler) return;
        replace([&](const List* old) {
            auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
            next->push_back(handler);
            return next;
        });
    }

    // Removes the last equal handler; nothing when there is none.
    void unsubscribe(Handler handler) {
        replace([&](const List* old) -> std::shared_ptr<List> {
            if (!old) return nullptr;
            auto it = std::find(old->rbegin(), old->rend(), handler);
            if (it == old->rend()) return nullptr;
            auto next = std::make_shared<List>(*old);
            next->erase(next->begin() + (std::distance(it, old->rend()) - 1));
            return next;
        });
    }

    // Calls every handler subscribed when the raise began, in subscription order.
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load(std::memory_order_acquire);
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }

    size_t size() const {
        auto snapshot = list_.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }

  private:
    using List = std::vector<Handler>;

    // makeNext builds the replacement from the current list, or returns null
    // when nothing is to change; a lost race rebuilds from the winner's list.
    template <class F>
    void replace(F makeNext) {
        std::shared_ptr<const List> old = list_.load(std::memory_order_acquire);
        for (;;) {
            std::shared_ptr<const List> next = makeNext(old.get());
            if (!next) return;
            if (list_.compare_exchange_weak(old, next, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
                return;
        }
    }

    // Empty until the first subscription, so a raise with no listener does nothing.
    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace bendway
