#pragma once
// The page's canvas as the game window: touches (each finger a pointer of its own), the mouse,
// the back key as the browser's back button or Escape, pause and resume when the tab is hidden
// and shown again, and the canvas kept at the display's pixel density when the page is resized
// or the phone turned.
#include <deque>
#include <map>
#include <string>

#include "platform/Window.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenUiEvent;
struct EmscriptenVisibilityChangeEvent;

namespace wl {

class WebWindow : public Window {
  public:
    explicit WebWindow(std::string canvasSelector);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;
    static constexpr double kMaxPixelRatio = 2.0;

    bool PollEvent(InputEvent& out) override;
    int DrawableWidth() const override { return width_; }
    // CSS pixels are 96 to the inch; the device draws this many of its own to each.
    float Dpi() const override;
    int DrawableHeight() const override { return height_; }
    void SetFullscreen(bool on) override;
    bool Fullscreen() const override;
    void SetTitle(const std::string& title) override;

    bool Hidden() const { return hidden_; }
    // The game asked to close: a page cannot, so it goes back past its own history entry.
    void LeavePage();

  private:
    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int OnWheel(int type, const EmscriptenWheelEvent* e, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int OnResize(int type, const EmscriptenUiEvent* e, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    void UpdateSize(bool announce);
    void Push(InputEvent::Type type, int id = 0, float x = 0, float y = 0);
    // Canvas pixels from page (client) coordinates.
    float ToX(double clientX) const { return static_cast<float>((clientX - left_) * scale_); }
    float ToY(double clientY) const { return static_cast<float>((clientY - top_) * scale_); }
    int PointerFor(long identifier, bool down);

    std::string canvas_;
    std::deque<InputEvent> pending_;
    std::map<long, int> fingers_;  // the browser's touch identifiers to our pointer ids (1, 2, ...)
    bool mouseDown_ = false;
    bool hidden_ = false;
    int width_ = 0, height_ = 0;
    double left_ = 0, top_ = 0, scale_ = 1;
};

}  // namespace wl
