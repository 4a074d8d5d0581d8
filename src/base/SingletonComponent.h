#pragma once
// A manager that exists once for the whole run and may be asked for before anyone made it:
// Instance() creates it on first use. A second object of the same type made by hand is marked a
// duplicate (its owner drops it at once) and never takes the slot. Once the registered object is
// destroyed the run is shutting down and Instance() answers nullptr from then on.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/Log.h"

namespace wl {

template <class T>
class SingletonComponent {
  public:
    static T* Instance() {
        if (applicationIsQuitting) {
            LogWarning("[Singleton] Instance '" + TypeName() +
                       "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(_lock);
        if (!_instance) {
            // Nothing registered yet: make the object, which registers itself when created.
            owned_ = new T();
            owned_->Created();
        }
        return _instance;
    }
    // Registers an object made outside Instance(); false (and a log line) for a duplicate.
    bool Created() {
        if (registered_) return true;
        if (_instance && _instance != static_cast<T*>(this)) {
            duplicate_ = true;
            LogWarning("[Singleton] duplicate " + TypeName() + " dropped");
            return false;
        }
        _instance = static_cast<T*>(this);
        registered_ = true;
        Init();
        return true;
    }
    bool isDuplicate() const { return duplicate_; }
    // Ends the object Instance() made, at shutdown: from then on Instance() answers nullptr.
    // (It is not left to static destruction, where the log may already be gone.)
    static void DestroyInstance() {
        T* owned = nullptr;
        {
            std::lock_guard<std::mutex> lock(_lock);
            owned = std::exchange(owned_, nullptr);
        }
        delete owned;
    }
    // Test hook: as at the start of a run, with no instance and not quitting.
    static void ResetForNewRun() {
        DestroyInstance();
        std::lock_guard<std::mutex> lock(_lock);
        _instance = nullptr;
        applicationIsQuitting = false;
    }
    static std::string TypeName() {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && d ? d : typeid(T).name();
        std::free(d);
        if (name.rfind("wl::", 0) == 0) name = name.substr(4);
        return name;
    }

    static inline bool applicationIsQuitting = false;

  protected:
    SingletonComponent() = default;
    virtual ~SingletonComponent() {
        // Only the registered object ends the run's instance; a duplicate cleans up nothing.
        if (!registered_) return;
        LogDebug(TypeName() + "onDestory");
        applicationIsQuitting = true;
        _instance = nullptr;
    }
    virtual void Init() {}

  private:
    static inline T* _instance = nullptr;
    static inline std::mutex _lock;
    static inline T* owned_ = nullptr;
    bool registered_ = false;
    bool duplicate_ = false;
};

}  // namespace wl
