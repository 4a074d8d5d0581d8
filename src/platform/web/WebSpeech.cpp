#include "platform/web/WebSpeech.h"

#include <emscripten.h>

namespace wl {

namespace {

// clang-format off
EM_JS(int, wl_speech_available, (), {
    return (typeof speechSynthesis !== "undefined" && typeof SpeechSynthesisUtterance !== "undefined") ? 1 : 0;
});

EM_JS(void, wl_speech_speak, (const char* text, const char* lang), {
    try {
        speechSynthesis.cancel();
        var u = new SpeechSynthesisUtterance(UTF8ToString(text));
        u.lang = UTF8ToString(lang);
        speechSynthesis.speak(u);
    } catch (e) {
        console.error("speech: " + e);
    }
});

EM_JS(void, wl_speech_stop, (), {
    try { speechSynthesis.cancel(); } catch (e) {}
});

EM_JS(int, wl_speech_speaking, (), {
    try { return (speechSynthesis.speaking || speechSynthesis.pending) ? 1 : 0; } catch (e) { return 0; }
});

EM_JS(int, wl_clipboard_write, (const char* text), {
    try {
        if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
        navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.error("clipboard: " + e); });
        return 1;
    } catch (e) {
        console.error("clipboard: " + e);
        return 0;
    }
});
// clang-format on

}  // namespace

bool WebSpeech::Available() const {
    return wl_speech_available() != 0;
}

void WebSpeech::Speak(const std::string& text, const std::string& language) {
    if (Available()) wl_speech_speak(text.c_str(), language.c_str());
}

void WebSpeech::Stop() {
    if (Available()) wl_speech_stop();
}

bool WebSpeech::IsSpeaking() const {
    return Available() && wl_speech_speaking() != 0;
}

bool WebClipboard::SetText(const std::string& text) {
    return wl_clipboard_write(text.c_str()) != 0;
}

}  // namespace wl
