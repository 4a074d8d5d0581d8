/*
 * Opens a portrait SDL window and turns SDL's events into the program's own InputEvents. PollEvent
 * and WaitEvent take events from SDL and pass them to Translate, which queues zero or more
 * InputEvents in pending_; PollEvent then hands them out in order, one per call. The held mouse
 * button and the fingers that are down are remembered with their last positions, so that losing
 * focus can end those drags with made-up releases before the Pause. Pointer and wheel positions
 * are converted to drawable pixels before they are queued.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace wl {

namespace {
// Letters as themselves, the playing keys as KeyCodes, anything else 0 (not ours).
int GameKey(const SDL_Keysym& k) {
    // SDL's letter key codes are the lower-case ASCII codes, so the A key gives 97 whether or not
    // Shift is held.
    if (k.sym >= SDLK_a && k.sym <= SDLK_z) return static_cast<int>(k.sym);
    switch (k.sym) {
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return (k.mod & KMOD_SHIFT) ? KeyCode::ShiftTab : KeyCode::Tab;
        default:
            return 0;
    }
}
}  // namespace

// The height starts at 960 and shrinks to 90% of the usable screen height, then to what a 9:16
// window can have at the usable width. With 1920 x 1040 usable, the height is 936 and the width
// 936 * 9 / 16 = 526; with 500 units of width, the height is at most 888 and the width 499. If the
// bounds cannot be read, 960 stays.
SdlWindow::SdlWindow(const std::string& title) {
    int height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = std::min(height, static_cast<int>(usable.h * 0.9));
        height = std::min(height, usable.w * 16 / 9);
    }
    // The floor comes after the screen limits and wins over them. It gives 180 x 320, the same as
    // the minimum size set below.
    height = std::max(height, 320);
    const int width = height * 9 / 16;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        LogError(std::string("window: cannot open: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    windowId_ = SDL_GetWindowID(window_);
    // Remembering the opening size keeps a first size event that changes nothing from being queued
    // as a Resize.
    lastWidth_ = DrawableWidth();
    lastHeight_ = DrawableHeight();
}

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
}

// The diagonal DPI of the display the window is on now, so the answer can change when the window
// moves; 0 means unknown.
float SdlWindow::Dpi() const {
    float diagonal = 0;
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal;
}

int SdlWindow::DrawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int SdlWindow::DrawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

// Drawable pixels per window unit across: a 540-unit window with 1080 pixels gives 2. A width of 0
// gives 1, which avoids dividing by zero.
float SdlWindow::ScaleX() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? static_cast<float>(DrawableWidth()) / w : 1.0f;
}

float SdlWindow::ScaleY() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h > 0 ? static_cast<float>(DrawableHeight()) / h : 1.0f;
}

void SdlWindow::SetFullscreen(bool on) {
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogWarning(std::string("window: cannot change full screen: ") + SDL_GetError());
}

// SDL's desktop full-screen value includes the bit for ordinary full screen, so testing for any
// shared bit is true for both kinds.
bool SdlWindow::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

// Some SDL events translate to nothing, hence the loop: it reads on until something is queued or
// SDL has no more. One SDL event can also queue several InputEvents, such as releases followed by
// a Pause, and later calls return the rest before SDL is asked again.
bool SdlWindow::PollEvent(InputEvent& out) {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) Translate(e);
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

bool SdlWindow::WaitEvent(double seconds) {
    // Without this check the call could sleep while translated events are still waiting to be
    // handled.
    if (!pending_.empty()) return true;
    // Rounded up: waking a little early would find the timer that was waited for not yet due.
    const double ms = std::ceil(std::max(0.0, seconds) * 1000.0);
    // A wait of 0.0101 s becomes 11 ms. The cap of 1e6 ms, about 16 minutes, keeps the conversion
    // to int in range, so a longer wait returns false early and the caller has to wait again. True
    // means that SDL delivered an event; it may have translated to nothing, so PollEvent can still
    // return false.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min(ms, 1e6))) == 0) return false;
    Translate(e);
    return true;
}

// Asks SDL for the current flags instead of relying on translated events, so the answer does not
// depend on the queue having been read.
bool SdlWindow::Visible() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// Reading clears the flag, so several exposures between two calls count as one. Translate sets it,
// so an exposure is noticed only once its event has been taken from SDL.
bool SdlWindow::TakeExposed() {
    const bool was = exposed_;
    exposed_ = false;
    return was;
}

// The window's own display mode is tried first, then the current mode of the display it is on. SDL
// reports an unspecified rate as 0, which is why a successful first query can still fall through.
int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return std::max(0, mode.refresh_rate);
    return 0;
}

void SdlWindow::Push(InputEvent::Type type, int pointer, float x, float y) {
    InputEvent ev;
    ev.type = type;
    ev.pointerId = pointer;
    ev.x = x;
    ev.y = y;
    pending_.push_back(ev);
}

// Queues a release for each pointer still down, at its last known position, and forgets it. A real
// release that arrives later is then ignored, because mouseDown_ is false or the finger is no
// longer in the map, so a drag does not end twice.
void SdlWindow::ReleasePointers() {
    if (mouseDown_) {
        mouseDown_ = false;
        Push(InputEvent::Type::PointerUp, 0, mouseX_, mouseY_);
    }
    for (const auto& [finger, f] : fingers_) Push(InputEvent::Type::PointerUp, f.id, f.x, f.y);
    fingers_.clear();
}

void SdlWindow::PushPause(bool pause) {
    // Minimising also loses focus: one Pause for both, and one Resume when back.
    if (pause == paused_) return;
    // Set before anything is queued; the releases go in ahead of the Pause, so the reader sees the
    // drags end before it is told to stop.
    paused_ = pause;
    // A release made while another window has the focus never reaches us; end the drags now so
    // no pointer stays down for ever.
    if (pause) ReleasePointers();
    Push(pause ? InputEvent::Type::Pause : InputEvent::Type::Resume);
}

// Returns the pointer id of an SDL finger. Only a touch going down passes create; for other events
// an unknown finger gives -1. This also covers a finger held through a pause: its entry is gone,
// so its further motion is dropped until it touches again.
int SdlWindow::FingerPointer(int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second.id;
    if (!create) return -1;
    // The lowest free id, so ids stay small however many touches a session sees.
    int id = 1;
    // With ids 1 and 2 down, lifting the first finger frees 1 and the next touch gets it, not 3.
    // Counting starts at 1 because 0 is the mouse.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second.id == id; }))
        ++id;
    fingers_[finger] = Finger{id, 0, 0};
    return id;
}

void SdlWindow::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Push(InputEvent::Type::Quit);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            PushPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            PushPause(false);
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) {
                // A held arrow keeps moving the focus; every other key acts once per press.
                int code = GameKey(e.key.keysym);
                // The range test relies on the four arrow codes lying from Up to Right, with no
                // other code that GameKey returns between them.
                if (code >= KeyCode::Up && code <= KeyCode::Right) {
                    InputEvent key;
                    key.type = InputEvent::Type::Key;
                    key.key = code;
                    pending_.push_back(key);
                }
                break;
            }
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                Push(InputEvent::Type::Back);
            // Escape and F11 are unknown to GameKey, so neither is also queued as a Key event. The
            // repeat branch above leaves early, so holding F11 does not flip the mode back and
            // forth.
            if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!Fullscreen());
            if (int code = GameKey(e.key.keysym)) {
                InputEvent key;
                key.type = InputEvent::Type::Key;
                key.key = code;
                pending_.push_back(key);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can make mouse events out of touches. These are skipped here and in the other
            // mouse cases, since the finger events already report the touch and it would otherwise
            // count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.windowID != windowId_) break;
            if (e.button.button == SDL_BUTTON_X1) {
                Push(InputEvent::Type::Back);
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                // A press while we still think the button is down: the release went elsewhere.
                if (mouseDown_) Push(InputEvent::Type::PointerUp, 0, mouseX_, mouseY_);
                mouseDown_ = true;
                mouseX_ = e.button.x * ScaleX();
                mouseY_ = e.button.y * ScaleY();
                Push(InputEvent::Type::PointerDown, 0, mouseX_, mouseY_);
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.windowID != windowId_ || e.wheel.y == 0) break;
            int mx = 0, my = 0;
            // The position comes from SDL's mouse state in window units, so it needs the same
            // scaling as a click.
            SDL_GetMouseState(&mx, &my);
            InputEvent wheel;
            wheel.type = InputEvent::Type::Wheel;
            wheel.x = static_cast<float>(mx) * ScaleX();
            wheel.y = static_cast<float>(my) * ScaleY();
            // A flipped direction means the system has reversed the scroll values; negating undoes
            // that, so -1 flipped is reported as 1.
            wheel.wheel =
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            pending_.push_back(wheel);
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion is reported only during a drag; moving the mouse with the button up queues
            // nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseX_ = e.motion.x * ScaleX();
            mouseY_ = e.motion.y * ScaleY();
            Push(InputEvent::Type::PointerMove, 0, mouseX_, mouseY_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            Push(InputEvent::Type::PointerUp, 0, e.button.x * ScaleX(), e.button.y * ScaleY());
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.windowID != 0 && e.tfinger.windowID != windowId_) break;
            const bool down = e.type == SDL_FINGERDOWN;
            int id = FingerPointer(e.tfinger.fingerId, down);
            if (id < 0) break;  // motion or lift of a finger we never saw go down
            // SDL gives touch positions as fractions of the window, so they are multiplied by the
            // pixel size directly, without ScaleX or ScaleY: 0.5 across 1080 pixels is 540.
            const float x = e.tfinger.x * DrawableWidth();
            const float y = e.tfinger.y * DrawableHeight();
            // The entry exists by now, because a negative id has already left the case, so these
            // lookups do not add a finger. The stored position is the one ReleasePointers uses.
            fingers_[e.tfinger.fingerId].x = x;
            fingers_[e.tfinger.fingerId].y = y;
            if (down) {
                Push(InputEvent::Type::PointerDown, id, x, y);
            } else if (e.type == SDL_FINGERMOTION) {
                Push(InputEvent::Type::PointerMove, id, x, y);
            } else {
                fingers_.erase(e.tfinger.fingerId);
                Push(InputEvent::Type::PointerUp, id, x, y);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.windowID != windowId_) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    exposed_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    PushPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    exposed_ = true;
                    PushPause(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    PushPause(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
                    exposed_ = true;
                    // One resize can bring several of these events, and a move to another display
                    // can change the pixel size while the window units stay the same. Comparing
                    // pixel sizes queues one Resize per real change; the redraw flag is set either
                    // way.
                    const int w = DrawableWidth(), h = DrawableHeight();
                    if (w == lastWidth_ && h == lastHeight_) break;
                    lastWidth_ = w;
                    lastHeight_ = h;
                    InputEvent ev;
                    ev.type = InputEvent::Type::Resize;
                    ev.width = w;
                    ev.height = h;
                    pending_.push_back(ev);
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace wl
