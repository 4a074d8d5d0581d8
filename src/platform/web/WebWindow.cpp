#include "platform/web/WebWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"

namespace wl {

namespace {

// The browser's back button: a history entry of our own catches it, and is put back each time.
// clang-format off
EM_JS(void, wl_back_guard_install, (), {
    Module.wlBackPresses = 0;
    try {
        // The extra entry belongs to the same page, so going back from it fires popstate and
        // leaves the page loaded.
        history.pushState({wordlamp: true}, "");
    } catch (e) {}
    window.addEventListener("popstate", function() {
        // Set by wl_leave_page, so that the game's own way out is neither counted as a press nor
        // blocked by a new entry.
        if (Module.wlLeaving) return;
        // Only a count is kept here, so several presses between two polls each become a Back
        // event.
        Module.wlBackPresses++;
        try {
            // The press used up the entry; without a new one the next press would leave the page.
            history.pushState({wordlamp: true}, "");
        } catch (e) {}
    });
});
// clang-format on

// clang-format off
EM_JS(int, wl_back_presses_take, (), {
    var n = Module.wlBackPresses | 0;
    Module.wlBackPresses = 0;
    return n;
});
// clang-format on

// clang-format off
EM_JS(void, wl_leave_page, (), {
    Module.wlLeaving = true;
    history.go(-2);
});
// clang-format on

// The canvas's place on the page, in CSS pixels: left, top, width, height.
// clang-format off
EM_JS(void, wl_canvas_box, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// clang-format on

}  // namespace

WebWindow::WebWindow(std::string canvasSelector) : canvas_(std::move(canvasSelector)) {
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, this, true, &WebWindow::OnTouch);
    emscripten_set_touchmove_callback(c, this, true, &WebWindow::OnTouch);
    emscripten_set_touchend_callback(c, this, true, &WebWindow::OnTouch);
    emscripten_set_touchcancel_callback(c, this, true, &WebWindow::OnTouch);
    emscripten_set_mousedown_callback(c, this, true, &WebWindow::OnMouse);
    emscripten_set_wheel_callback(c, this, true, &WebWindow::OnWheel);
    // Moves and releases outside the canvas still belong to a drag that started on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebWindow::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebWindow::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebWindow::OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebWindow::OnResize);
    emscripten_set_visibilitychange_callback(this, true, &WebWindow::OnVisibility);
    wl_back_guard_install();
    EmscriptenVisibilityChangeEvent v;
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = v.hidden;
    UpdateSize(false);
}

WebWindow::~WebWindow() {
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, true, nullptr);
    emscripten_set_touchend_callback(c, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(c, nullptr, true, nullptr);
    emscripten_set_wheel_callback(c, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

void WebWindow::UpdateSize(bool announce) {
    double box[4] = {0, 0, 0, 0};
    wl_canvas_box(canvas_.c_str(), box);
    // At most two device pixels a CSS pixel: a sharper canvas on a 3x screen costs battery and
    // frames, and shows no difference at arm's length.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    left_ = box[0];
    top_ = box[1];
    scale_ = ratio > 0 ? ratio : 1;
    const int w = std::max(1, static_cast<int>(std::lround(box[2] * scale_)));
    const int h = std::max(1, static_cast<int>(std::lround(box[3] * scale_)));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
    if (announce) {
        InputEvent e;
        e.type = InputEvent::Type::Resize;
        e.width = w;
        e.height = h;
        pending_.push_back(e);
    }
}

void WebWindow::Push(InputEvent::Type type, int id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.x = x;
    e.y = y;
    pending_.push_back(e);
}

// Hands out one event per call, oldest first, and false once the queue is empty. Back presses
// counted since the last poll are queued behind what already waits.
bool WebWindow::PollEvent(InputEvent& out) {
    for (int n = wl_back_presses_take(); n > 0; --n) Push(InputEvent::Type::Back);
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

// Gives the pointer id of a browser touch, making a new one only when the finger goes down; an
// unknown finger otherwise gives -1. With ids 1 and 2 held, lifting the first makes 1 free for the
// next finger. Id 0 is left to the mouse.
int WebWindow::PointerFor(long identifier, bool down) {
    auto it = fingers_.find(identifier);
    if (it != fingers_.end()) return it->second;
    if (!down) return -1;
    // The smallest id no finger holds, so a second finger is 2 while the first stays down.
    int id = 1;
    for (;;) {
        bool taken = false;
        for (auto& [finger, pointer] : fingers_) taken = taken || pointer == id;
        if (!taken) break;
        ++id;
    }
    fingers_[identifier] = id;
    return id;
}

int WebWindow::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* w = static_cast<WebWindow*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event; they would repeat their
        // last position.
        if (!t.isChanged) continue;
        const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        const int id = w->PointerFor(t.identifier, down);
        // A move or end whose start never reached the canvas has no pointer to report.
        if (id < 0) continue;
        const float x = w->ToX(t.clientX), y = w->ToY(t.clientY);
        if (down) {
            w->Push(InputEvent::Type::PointerDown, id, x, y);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            w->Push(InputEvent::Type::PointerMove, id, x, y);
        } else {
            // End and cancel both finish the pointer, so its id becomes free; the copy in id still
            // names it in the event.
            w->fingers_.erase(t.identifier);
            w->Push(InputEvent::Type::PointerUp, id, x, y);
        }
    }
    return 1;  // no scrolling, no zoom, no mouse events made up from the touch
}

int WebWindow::OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
    auto* w = static_cast<WebWindow*>(self);
    // The browser gives pixels, lines or pages down the page; the game takes lines up it.
    constexpr double kPixelsPerLine = 40, kLinesPerPage = 10;
    double lines = e->deltaY;
    if (e->deltaMode == DOM_DELTA_PIXEL) lines /= kPixelsPerLine;
    if (e->deltaMode == DOM_DELTA_PAGE) lines *= kLinesPerPage;
    if (lines == 0) return 0;
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.x = w->ToX(e->mouse.clientX);
    wheel.y = w->ToY(e->mouse.clientY);
    wheel.wheel = static_cast<float>(-lines);
    w->pending_.push_back(wheel);
    return 1;  // the page itself never scrolls
}

// Reports the left button as pointer 0. Returning 1 suppresses the browser's default action, and 0
// leaves the event to the page.
int WebWindow::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* w = static_cast<WebWindow*>(self);
    const float x = w->ToX(e->clientX), y = w->ToY(e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button == 3) {  // the mouse's back button
                w->Push(InputEvent::Type::Back);
                return 1;
            }
            if (e->button != 0) return 0;
            // A second press without a release means the release was not seen; the old drag is
            // closed first, so downs and ups stay paired.
            if (w->mouseDown_) w->Push(InputEvent::Type::PointerUp, 0, x, y);
            w->mouseDown_ = true;
            w->Push(InputEvent::Type::PointerDown, 0, x, y);
            return 1;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // There is no hover: moves count only while the left button is held.
            if (!w->mouseDown_) return 0;
            w->Push(InputEvent::Type::PointerMove, 0, x, y);
            return 1;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0 || !w->mouseDown_) return 0;
            w->mouseDown_ = false;
            w->Push(InputEvent::Type::PointerUp, 0, x, y);
            return 1;
        default:
            return 0;
    }
}

namespace {
// clang-format off
// Whether the focus is in the page's accessible layer (see app/web/AccessibleLayer).
EM_JS(int, wl_layer_has_focus, (), {
    var a = document.activeElement;
    return a && a.closest && a.closest('#wl-a11y') ? 1 : 0;
});
// clang-format on
bool LayerHasFocus() {
    return wl_layer_has_focus() != 0;
}
}  // namespace

int WebWindow::OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* w = static_cast<WebWindow*>(self);
    if (e->repeat || e->ctrlKey || e->altKey || e->metaKey) return 0;
    const std::string key = e->key;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
        w->Push(InputEvent::Type::Back);
        return 1;
    }
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
        InputEvent k;
        k.type = InputEvent::Type::Key;
        k.key = key[0] | 0x20;
        w->pending_.push_back(k);
        return 0;
    }
    // The keyboard play: arrows move over the board, Enter and Space tap its letter. Tab stays the
    // page's, walking the accessible layer's buttons; while one of them has the focus, Enter and
    // Space are the page's too (they press it).
    static const std::pair<const char*, int> kKeys[] = {
        {"ArrowUp", KeyCode::Up},       {"ArrowDown", KeyCode::Down}, {"ArrowLeft", KeyCode::Left},
        {"ArrowRight", KeyCode::Right}, {"Enter", KeyCode::Enter},    {" ", KeyCode::Space}};
    for (const auto& [name, code] : kKeys) {
        if (key != name) continue;
        const bool arrow = code <= KeyCode::Right;
        if (!arrow && LayerHasFocus()) return 0;
        InputEvent k;
        k.type = InputEvent::Type::Key;
        k.key = code;
        w->pending_.push_back(k);
        return 1;
    }
    return 0;
}

int WebWindow::OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebWindow*>(self)->UpdateSize(true);
    return 0;
}

int WebWindow::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* w = static_cast<WebWindow*>(self);
    // Repeated reports of the same state are dropped, so Pause and Resume alternate.
    if (e->hidden == w->hidden_) return 0;
    w->hidden_ = e->hidden;
    w->Push(e->hidden ? InputEvent::Type::Pause : InputEvent::Type::Resume);
    return 0;
}

void WebWindow::SetFullscreen(bool on) {
    // Browsers grant fullscreen only during a user's action; the true lets a request made outside
    // one wait for the next event handler.
    if (on)
        emscripten_request_fullscreen(canvas_.c_str(), true);
    else
        emscripten_exit_fullscreen();
}

// Asks the browser each time, because the user can leave fullscreen without the game's doing.
bool WebWindow::Fullscreen() const {
    EmscriptenFullscreenChangeEvent s;
    return emscripten_get_fullscreen_status(&s) == EMSCRIPTEN_RESULT_SUCCESS && s.isFullscreen;
}

void WebWindow::SetTitle(const std::string& title) {
    emscripten_set_window_title(title.c_str());
}

// Two steps back: the first is from the guard entry to the page's own, the second to whatever came
// before it.
void WebWindow::LeavePage() {
    wl_leave_page();
}

float WebWindow::Dpi() const {
    return static_cast<float>(96.0 * emscripten_get_device_pixel_ratio());
}

}  // namespace wl
