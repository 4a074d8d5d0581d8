#include "platform/sdl/QuietAlsa.h"

#include <dlfcn.h>

namespace wl {

namespace {

// ALSA's snd_lib_error_handler_t: file, line, function, error number, printf format and values.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler AsSetter(void* symbol) {
    return reinterpret_cast<SetErrorHandler>(symbol);
}

}  // namespace

QuietAlsa::QuietAlsa() {
    // Loaded at run time: the game neither links ALSA nor needs it (SDL picks the sound driver).
    library_ = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    setHandler_ = ::dlsym(library_, "snd_lib_error_set_handler");
    if (setHandler_) AsSetter(setHandler_)(&DropAlsaError);
}

QuietAlsa::~QuietAlsa() {
    // A null handler is ALSA's default one (printing to stderr).
    if (setHandler_) AsSetter(setHandler_)(nullptr);
    if (library_) ::dlclose(library_);
}

}  // namespace wl
