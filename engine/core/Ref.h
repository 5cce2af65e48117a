// Weak handle to an object or component: reads as empty once the target has
// been destroyed, so scripts can hold references without dangling.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown on using an empty or destroyed handle, in every build. A sequence
// that does so ends there; anywhere else it is an error out of the step.
struct EmptyRef : std::logic_error {
    EmptyRef() : std::logic_error("used an empty or destroyed Ref") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // Handle of a base-class reference narrowed to T, empty when it is not a T.
    template <class U>
    static Ref cast(const Ref<U>& other) {
        return Ref(dynamic_cast<T*>(other.get()));
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw EmptyRef();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace engine
