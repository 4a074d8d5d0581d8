#pragma once
// Keeps ALSA's own error lines off stderr while alive. Opening a sound device on a machine
// without a sound card makes ALSA print a handful of "ALSA lib ... cannot find card" lines of
// its own before SDL reports the failure; the game says it in one line instead. The handler is
// ALSA's own (snd_lib_error_set_handler), so no other output is touched; the library is loaded
// here first, so SDL's later load of it gets the same copy and the same handler.
namespace wl {

class QuietAlsa {
  public:
    QuietAlsa();
    ~QuietAlsa();  // ALSA's default handler again
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

    bool Active() const { return setHandler_ != nullptr; }  // false without ALSA: nothing to quiet

  private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;
};

}  // namespace wl
