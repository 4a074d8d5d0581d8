#include "uikit/ViewAnnouncer.h"

#include <cctype>

#include "engine/Node.h"
#include "engine/Text.h"
#include "uikit/Announcer.h"

namespace wl {

namespace {

// One wait on the shown node itself, so it ends with the node: hidden first, nothing is said.
class PendingAnnouncement : public Component {
  public:
    explicit PendingAnnouncement(Announcer& announcer) : announcer_(announcer) {}
    void Restart() {
        CancelAllInvokes();
        if (!isActiveAndEnabled()) return;
        Invoke(kAnnounceDelay, [this] {
            announcer_.Say(AnnouncedTexts(*node()));
            Destroy();
        });
    }

  protected:
    void OnEnable() override { Restart(); }
    void OnDisable() override { Destroy(); }

  private:
    Announcer& announcer_;
};

std::string Plain(Text& text) {
    std::string s = text.plainText();
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    // A soft hyphen only tells the layout where a long word may break.
    for (size_t at; (at = s.find("\u00AD")) != std::string::npos;) s.erase(at, 2);
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A line that ends in its own stop needs no other.
bool EndsInStop(const std::string& s) {
    for (const char* stop : {".", "!", "?", ":", "…", "。", "！", "？"})
        if (s.ends_with(stop)) return true;
    return false;
}

// A figure ("12", "3/30") is heard with what it counts after it: "12 Words found".
bool IsFigure(const std::string& s) {
    bool digit = false;
    for (unsigned char c : s) {
        if (std::isalpha(c) || c >= 0x80) return false;
        digit = digit || std::isdigit(c);
    }
    return digit;
}

}  // namespace

Text* Announced(Text* text) {
    if (text && !text->node()->GetComponent<AnnouncedText>()) text->node()->AddComponent<AnnouncedText>();
    return text;
}

std::string AnnouncedTexts(const Node& root) {
    std::string out;
    bool figure = false;  // the last line said was a figure
    for (AnnouncedText* mark : root.GetComponentsInChildren<AnnouncedText>()) {
        Text* text = mark->node()->GetComponent<Text>();
        if (!text || !text->isActiveAndEnabled()) continue;
        const std::string said = Plain(*text);
        if (said.empty()) continue;
        if (!out.empty()) out += EndsInStop(out) || figure ? " " : ". ";
        out += said;
        figure = IsFigure(said);
    }
    return out;
}

void AnnounceWhenShown(Node* root, Announcer& announcer) {
    if (!root || !root->activeInHierarchy()) return;
    if (auto* pending = root->GetComponent<PendingAnnouncement>()) {
        pending->Restart();
        return;
    }
    root->AddComponent<PendingAnnouncement>(announcer);
}

}  // namespace wl
