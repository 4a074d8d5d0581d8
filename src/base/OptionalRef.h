#pragma once
#include <cassert>
#include <concepts>
#include <optional>

// A collaborator that a component can do without: either a reference to it or nothing, said so in
// the type. Required collaborators are plain references; this is the one form for the others, so
// a reader sees at the field what may be missing and every use has to ask first.
namespace wl {

template <class T>
class OptionalRef {
  public:
    OptionalRef() = default;
    OptionalRef(std::nullopt_t) {}
    OptionalRef(T& ref) : ptr_(&ref) {}
    template <class U>
    requires std::convertible_to<U*, T*> OptionalRef(OptionalRef<U> other) : ptr_(other.get()) {}

    explicit operator bool() const { return ptr_ != nullptr; }
    bool has_value() const { return ptr_ != nullptr; }
    T& operator*() const {
        assert(ptr_);
        return *ptr_;
    }
    T* operator->() const {
        assert(ptr_);
        return ptr_;
    }
    // For the engine's and the platform's interfaces, which take a pointer that may be null.
    T* get() const { return ptr_; }

  private:
    T* ptr_ = nullptr;
};

// What a pointer that may be null says, as an OptionalRef: for the platform's services and the
// owners that hold a collaborator by unique_ptr.
template <class T>
OptionalRef<T> MaybeRef(T* ptr) {
    return ptr ? OptionalRef<T>(*ptr) : OptionalRef<T>();
}

}  // namespace wl
