#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace sluice {

// The scene graph's owning pointer: std::unique_ptr's job for the node tree, whose header every
// component's file reads. <memory> (and with it <ostream>) would add 8-12k lines to each of them;
// everywhere else, std::unique_ptr. Takes over from a std::unique_ptr (anything that releases a
// T*) when handed one.
template <class T>
class Owned {
  public:
    Owned() = default;
    Owned(std::nullptr_t) {}
    explicit Owned(T* p) : ptr(p) {}
    Owned(Owned&& o) noexcept : ptr(std::exchange(o.ptr, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Owned(Owned<U>&& o)
    noexcept : ptr(o.Release()) {}
    template <class P>
    requires(!std::is_lvalue_reference_v<P>) && requires(P& p) {
        { p.release() } -> std::convertible_to<T*>;
    }
    Owned(P&& p) noexcept : ptr(p.release()) {}
    Owned& operator=(Owned&& o) noexcept {
        if (this != &o) Reset(std::exchange(o.ptr, nullptr));
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { Reset(nullptr); }

    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    T* Release() { return std::exchange(ptr, nullptr); }
    void Reset(T* p) {
        static_assert(sizeof(T) > 0, "an Owned<T> is freed where T is complete");
        delete std::exchange(ptr, p);
    }

  private:
    T* ptr = nullptr;
};

}  // namespace sluice
