#include "app/web/AccessibleLayer.h"

#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/LanguageService.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "platform/Window.h"
#include "play/ReadAloud.h"
#include "uikit/Announcer.h"
#include "uikit/KeyboardFocus.h"

namespace wl {

namespace {

// The buttons are looked at six times a second: often enough to follow the screen, seldom
// enough to cost nothing.
constexpr int kFramesBetweenLooks = 10;

AccessibleLayer* theLayer = nullptr;  // the page's one layer, for its buttons' presses

// clang-format off
// The layer: visually hidden (one clipped pixel that takes no touch) but in the accessibility tree.
EM_JS(void, wl_a11y_make, (), {
    if (document.getElementById('wl-a11y')) return;
    var layer = document.createElement('div');
    layer.id = 'wl-a11y';
    layer.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
        'clip-path:inset(50%);white-space:nowrap;pointer-events:none;';
    var live = document.createElement('div');
    live.id = 'wl-a11y-live';
    live.setAttribute('aria-live', 'polite');
    var bar = document.createElement('div');
    bar.id = 'wl-a11y-buttons';
    layer.appendChild(live);
    layer.appendChild(bar);
    document.body.appendChild(layer);
});

// The buttons, as [{id, name}] in reading order. Existing <button>s are renamed in place, so a
// reader's focus stays where it was while the screen changes around it.
EM_JS(void, wl_a11y_buttons, (const char* json), {
    var bar = document.getElementById('wl-a11y-buttons');
    if (!bar) return;
    var list = JSON.parse(UTF8ToString(json));
    while (bar.children.length > list.length) bar.removeChild(bar.lastChild);
    for (var i = 0; i < list.length; ++i) {
        var b = bar.children[i];
        if (!b) {
            b = document.createElement('button');
            b.type = 'button';
            b.dataset.index = String(i);
            b.addEventListener('click', function (e) {
                Module._wl_a11y_press(Number(e.currentTarget.dataset.index));
            });
            b.addEventListener('focus', function (e) {
                Module._wl_a11y_focus(Number(e.currentTarget.dataset.index));
            });
            b.addEventListener('blur', function () { Module._wl_a11y_focus(-1); });
            bar.appendChild(b);
        }
        if (b.textContent !== list[i].name) b.textContent = list[i].name;
        b.dataset.id = list[i].id;
        // A switch says whether it is on; a plain button is only a button.
        if (typeof list[i].on === 'boolean') {
            if (b.getAttribute('role') !== 'switch') b.setAttribute('role', 'switch');
            var checked = list[i].on ? 'true' : 'false';
            if (b.getAttribute('aria-checked') !== checked) b.setAttribute('aria-checked', checked);
        } else if (b.hasAttribute('role')) {
            b.removeAttribute('role');
            b.removeAttribute('aria-checked');
        }
    }
    // The focused button may now stand for another of the game's: the ring moves with it.
    var focused = document.activeElement;
    if (focused && focused.parentNode === bar) Module._wl_a11y_focus(Number(focused.dataset.index));
});

// The language the layer's names and announcements are in ("en", "de", "ja", ...).
EM_JS(void, wl_a11y_lang, (const char* lang), {
    var layer = document.getElementById('wl-a11y');
    if (layer) layer.lang = UTF8ToString(lang);
});

// One announcement: a new line in the live region, the three latest kept.
EM_JS(void, wl_a11y_say, (const char* text), {
    var live = document.getElementById('wl-a11y-live');
    if (!live) return;
    var p = document.createElement('p');
    p.textContent = UTF8ToString(text);
    live.appendChild(p);
    while (live.children.length > 3) live.removeChild(live.firstChild);
});
// clang-format on

}  // namespace

AccessibleLayer::AccessibleLayer(Stage& stage, const HeadlessProbe& probe, const LanguageService* language,
                                 Announcer& announcer, std::function<KeyboardFocus*()> focus)
    : stage_(stage), probe_(probe), language_(language), focus_(std::move(focus)) {
    theLayer = this;
    wl_a11y_make();
    said_ = announcer.onAnnounce.Subscribe([](const std::string& text) { wl_a11y_say(text.c_str()); });
}

AccessibleLayer::~AccessibleLayer() {
    if (theLayer == this) theLayer = nullptr;
}

void AccessibleLayer::Update() {
    if (frames_++ % kFramesBetweenLooks != 0) return;
    // The layer speaks the interface language: a reader picks its voice by it.
    const std::string lang = language_ ? SpeechLanguage(language_->GetLanguageName()) : std::string("en");
    if (lang != lang_) {
        lang_ = lang;
        wl_a11y_lang(lang_.c_str());
    }
    buttons_ = AccessibleButtons(stage_, probe_, language_);
    nlohmann::json list = nlohmann::json::array();
    for (const AccessibleButton& b : buttons_) {
        nlohmann::json entry = {{"id", b.id}, {"name", b.name}};
        if (b.on) entry["on"] = *b.on;
        list.push_back(std::move(entry));
    }
    std::string json = list.dump();
    if (json == shown_) return;
    shown_ = std::move(json);
    wl_a11y_buttons(shown_.c_str());
}

const AccessibleButton* AccessibleLayer::Now(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
    // The screen may have changed since the page was given its buttons (which stay as the page
    // has them, for the page's next press).
    const auto same = [id = buttons_[static_cast<size_t>(index)].id](const AccessibleButton& b) {
        return b.id == id;
    };
    const long nth = std::count_if(buttons_.begin(), buttons_.begin() + index, same);
    now_ = AccessibleButtons(stage_, probe_, language_);
    auto now = std::find_if(now_.begin(), now_.end(), same);
    for (long i = 0; i < nth && now != now_.end(); ++i) now = std::find_if(now + 1, now_.end(), same);
    return now == now_.end() ? nullptr : &*now;
}

void AccessibleLayer::Focus(int index) {
    KeyboardFocus* focus = focus_ ? focus_() : nullptr;
    if (!focus) return;
    const AccessibleButton* b = Now(index);
    if (!b || !b->node) {
        focus->ClearFocus();
        return;
    }
    PrepareTap(stage_, *b);  // a row out of its list's view comes into view first
    focus->FocusOn(b->node->GetComponent<Button>());
}

void AccessibleLayer::Press(int index) {
    const AccessibleButton* b = Now(index);
    if (!b) return;
    const Vec2 at = PrepareTap(stage_, *b);
    for (InputEvent::Type type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
        InputEvent e;
        e.type = type;
        e.x = at.x;
        e.y = at.y;
        stage_.QueueInput(e);
    }
    frames_ = 0;  // look again at the next frame
}

}  // namespace wl

// A press of one of the layer's buttons, from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void wl_a11y_press(int index) {
    if (wl::theLayer) wl::theLayer->Press(index);
}

// The page's focus moved onto one of the layer's buttons, or off them (-1).
extern "C" EMSCRIPTEN_KEEPALIVE void wl_a11y_focus(int index) {
    if (wl::theLayer) wl::theLayer->Focus(index);
}
