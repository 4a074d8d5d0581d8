#pragma once
// The game window and its input. Pointer positions are in window drawable pixels, origin at the
// top-left corner, y downwards; the engine maps them onto the canvas.
#include <string>

namespace wl {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Back, Pause, Resume, Resize, Quit, Key, Wheel };
    Type type = Type::Quit;
    int pointerId = 0;  // 0 for the mouse; touch fingers get their own ids
    float x = 0, y = 0;
    int width = 0, height = 0;  // new drawable size for Resize
    int key = 0;                // Key: a letter as its lower-case ASCII letter, else a KeyCode
    float wheel = 0;            // Wheel: lines turned away from the player (at x, y)
};

// The keys the game plays with besides letters (Escape is the Back event). Values stay clear of
// ASCII letters, so one int carries either.
namespace KeyCode {
inline constexpr int Up = 0x101, Down = 0x102, Left = 0x103, Right = 0x104;
inline constexpr int Enter = 0x105, Space = 0x106, Tab = 0x107, ShiftTab = 0x108;
}  // namespace KeyCode

// A key by the name scripts and logs use ("up", "enter", "tab", "shift-tab", "a" ... "z"); 0 when
// there is no such key.
int KeyCodeFromName(const std::string& name);

class Window {
  public:
    virtual ~Window() = default;
    virtual bool PollEvent(InputEvent& out) = 0;  // false when no event is waiting
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool Fullscreen() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Dots per inch of the screen the window is on; 0 when the system does not say.
    virtual float Dpi() const { return 0; }
};

}  // namespace wl
