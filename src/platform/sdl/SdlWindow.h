#pragma once
// The desktop window and its input. The mouse's left button is pointer 0, touch fingers get
// pointer ids from 1 (pointers still down when the window loses focus are released); Escape and the mouse's
// back button are the back key; minimising or losing focus pauses, coming back resumes; F11 toggles desktop
// full screen. Positions are in drawable pixels, which differ from window units on HiDPI screens.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/Window.h"

struct SDL_Window;
union SDL_Event;

namespace wl {

class SdlWindow : public Window {
  public:
    // A portrait window about 540 x 960 units, smaller when the screen is; null when SDL fails.
    explicit SdlWindow(const std::string& title);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Ok() const { return window_ != nullptr; }
    SDL_Window* Handle() const { return window_; }

    bool PollEvent(InputEvent& out) override;
    int DrawableWidth() const override;
    int DrawableHeight() const override;
    void SetFullscreen(bool on) override;
    bool Fullscreen() const override;
    void SetTitle(const std::string& title) override;
    float Dpi() const override;

    // Waits up to `seconds` for the next event and keeps it for PollEvent; true when one came
    // (at once when one is already waiting).
    bool WaitEvent(double seconds);
    // False while minimised or hidden: nothing drawn then would be seen.
    bool Visible() const;
    // True once after the window was shown, uncovered, restored or resized: what it showed may
    // be gone, so the next frame must be drawn even if nothing changed.
    bool TakeExposed();
    int RefreshRate() const;  // of the window's display, in Hz; 0 when unknown

  private:
    void Translate(const SDL_Event& e);
    void Push(InputEvent::Type type, int pointer = 0, float x = 0, float y = 0);
    void PushPause(bool pause);
    void ReleasePointers();
    int FingerPointer(int64_t finger, bool create);
    float ScaleX() const;
    float ScaleY() const;

    SDL_Window* window_ = nullptr;
    uint32_t windowId_ = 0;
    std::deque<InputEvent> pending_;
    struct Finger {
        int id = 0;  // our pointer id
        float x = 0, y = 0;
    };
    std::map<int64_t, Finger> fingers_;  // by SDL finger id
    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    bool paused_ = false;
    bool exposed_ = true;  // nothing drawn yet
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace wl
