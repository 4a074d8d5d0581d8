#pragma once
// A class that exists once per scene publishes itself through T::Instance while it lives. There is
// no lookup and no creation on demand: callers that run before the object exists find nullptr.
namespace wl {

template <class T>
class SingleInstance {
  public:
    static inline T* Instance = nullptr;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

  protected:
    SingleInstance() { Instance = static_cast<T*>(this); }
    // Only the published object clears the slot, so a short-lived second copy leaves it intact.
    ~SingleInstance() {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace wl
