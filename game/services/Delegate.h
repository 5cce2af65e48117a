// A handler that can be compared: a free function, or a method bound to an
// object. Two delegates are equal when they call the same function on the
// same object, which is what lets an event remove exactly what was added.
#pragma once

namespace bendway {

template <class... Args>
class Delegate {
  public:
    Delegate() = default;

    template <auto Fn>
    static Delegate of() {
        return Delegate(nullptr, [](void*, Args... args) { Fn(args...); });
    }
    template <auto Method, class T>
    static Delegate of(T& target) {
        return Delegate(&target,
                        [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(args...); });
    }

    explicit operator bool() const { return thunk_ != nullptr; }
    void operator()(Args... args) const { thunk_(target_, args...); }
    friend bool operator==(const Delegate&, const Delegate&) = default;

  private:
    using Thunk = void (*)(void*, Args...);
    Delegate(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

    void* target_ = nullptr;
    Thunk thunk_ = nullptr;
};

}  // namespace bendway
