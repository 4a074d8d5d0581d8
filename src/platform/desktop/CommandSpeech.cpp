#include "platform/desktop/CommandSpeech.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/Log.h"

namespace wl {

namespace {

// One line of text; control characters would end a line of the speech protocol.
std::string SpeakableText(const std::string& text) {
    std::string out;
    out.reserve(std::min(text.size(), CommandSpeech::kMaxText));
    for (char c : text) {
        if (out.size() >= CommandSpeech::kMaxText) break;
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    }
    return out;
}

// A language code is two or three ASCII letters; anything else reads in the default voice.
std::string SpeechLanguageCode(const std::string& code) {
    if (code.size() < 2 || code.size() > 3) return "en";
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return "en";
    return code;
}

}  // namespace

bool CommandSpeech::OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos) return false;
    std::string dirs(path);
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

CommandSpeech::CommandSpeech(ProcessLauncher& launcher, Installed installed) : launcher_(launcher) {
    if (!installed) installed = OnPath;
    espeakInstalled_ = installed("espeak-ng");
    if (installed("spd-say"))
        program_ = "spd-say";
    else if (espeakInstalled_)
        program_ = "espeak-ng";
    else
        LogInfo("no speech program (spd-say, espeak-ng): reading aloud is off");
}

std::vector<std::string> CommandSpeech::Command(const std::string& text, const std::string& language) const {
    const std::string lang = SpeechLanguageCode(language);
    // "--" ends the options: a passage that starts with a dash is still text.
    if (program_ == "spd-say")
        return {"spd-say", "-N", "wordlamp", "-w", "-l", lang, "--", SpeakableText(text)};
    return {"espeak-ng", "-v", lang, "--", SpeakableText(text)};
}

void CommandSpeech::Speak(const std::string& text, const std::string& language) {
    if (!Available()) return;
    Stop();
    // The answer comes from a later Poll: it ends this reading only if no other has begun since.
    auto mine = std::make_shared<int>(0);
    std::weak_ptr<bool> alive = alive_;
    const int handle = launcher_.Start(
        Command(text, language),
        [this, mine, alive, text, language](const ProcessResult& r) {
            if (alive.expired() || handle_ != *mine) return;
            handle_ = 0;
            if (!r.started) LogWarning(program_ + " could not read aloud: " + r.error);
            // speech-dispatcher installed but not running (no daemon, no sound): espeak-ng reads
            // instead, from now on.
            if (program_ == "spd-say" && r.exitCode > 0 && espeakInstalled_) {
                LogWarning("spd-say could not read aloud; espeak-ng reads instead");
                program_ = "espeak-ng";
                Speak(text, language);
            }
        },
        ProcessOptions{0, false});
    *mine = handle;
    handle_ = handle;
}

void CommandSpeech::Stop() {
    if (handle_ == 0) return;
    launcher_.Kill(handle_);
    handle_ = 0;
    // The program's end does not end the message speech-dispatcher is already speaking.
    if (program_ == "spd-say") launcher_.Start({"spd-say", "-S"}, {}, ProcessOptions{5, false});
}

}  // namespace wl
