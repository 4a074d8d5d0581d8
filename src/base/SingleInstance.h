#pragma once
// A class that exists once per scene publishes itself through T::Instance while it lives. There is
// no lookup and no creation on demand: callers that run before the object exists find nullptr.
// Every constructor of T calls PublishInstance() first thing in its body: by then the object is a
// T (its members built), whereas from this base's constructor `this` is not one yet.
namespace wl {

template <class T>
class SingleInstance {
  public:
    static inline T* Instance = nullptr;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

  protected:
    SingleInstance() = default;
    void PublishInstance() {
        Instance = static_cast<T*>(this);
        published_ = this;
    }
    // Only the published object clears the slot, so a short-lived second copy leaves it intact.
    // (Compared as this base: here the T part is gone already.)
    ~SingleInstance() {
        if (published_ != this) return;
        Instance = nullptr;
        published_ = nullptr;
    }

  private:
    static inline SingleInstance* published_ = nullptr;
};

}  // namespace wl
