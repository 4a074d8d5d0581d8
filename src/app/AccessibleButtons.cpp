#include "app/AccessibleButtons.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/LanguageService.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/FormatText.h"
#include "uikit/Buttons.h"

namespace wl {

namespace {

// Buttons that show an icon (or only a number) instead of words: their names by key.
struct IconName {
    const char* node;
    const char* key;
    const char* english;
};
constexpr IconName kIconNames[] = {
    {"SettingsButton", "Settings", "Settings"},
    {"StatisticsButton", "Statistics", "Statistics"},
    {"ChaptersButton", "Chapters", "Chapters"},
    {"CoinPanel", "NameCoins", "Coins"},
    {"BackButton", "NameBack", "Back"},
    {"BookButton", "NameBook", "Read in the Bible"},
    {"HintButton", "Hint", "Hint"},
    {"FanButton", "Fan", "Fan"},
    {"ShuffleButton", "Shuffle", "Shuffle"},
    {"BonusWordButton", "BonusWords", "Bonus Words"},
    {"DictionaryButton", "Dictionary", "Dictionary"},
    {"CompleteDictionaryButton", "Dictionary", "Dictionary"},
    {"PassageSpeakerButton", "ReadAloud", "Read aloud"},
    {"DailySpeakerButton", "ReadAloud", "Read aloud"},
    {"PreviousWordButton", "NamePreviousWord", "Previous word"},
    {"NextWordButton", "NameNextWord", "Next word"},
};

// Buttons of a row of alike icons or numbers, named with their number: "GiftBox_2" is "Gift box 2".
constexpr IconName kNumberedNames[] = {
    {"GiftBox_", "NameGiftBox", "Gift box {0}"},
    {"Star_", "NameStar", "{0} of 5 stars"},
    {"Level_", "Level", "Level {0}"},  // a level's cell shows only its number
};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string Trim(std::string s) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && space(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && space(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// The words shown on the button: its texts in drawing order, joined.
void CollectText(Node* n, std::string& out) {
    if (!n->activeInHierarchy()) return;
    if (auto* t = n->GetComponent<Text>(); t && t->isActiveAndEnabled()) {
        std::string plain = Trim(t->plainText());
        for (char& c : plain)
            if (c == '\n') c = ' ';
        // A soft hyphen only tells the layout where a long word may break.
        for (size_t at; (at = plain.find("\u00AD")) != std::string::npos;) plain.erase(at, 2);
        if (!plain.empty()) out += (out.empty() ? "" : " ") + plain;
    }
    for (int i = 0; i < n->childCount(); ++i) CollectText(n->child(i), out);
}

// "GotItButton" -> "Got it": a last resort for a button with neither words nor a name here.
std::string FromNodeName(std::string name) {
    for (const char* end : {"Button", "Btn", "Switch"})
        if (EndsWith(name, end) && name.size() > std::char_traits<char>::length(end)) {
            name.resize(name.size() - std::char_traits<char>::length(end));
            break;
        }
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '_') {
            out += ' ';
            continue;
        }
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]))) {
            out += ' ';
            out += static_cast<char>(std::tolower(c));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> AccessibleNameKeys() {
    std::vector<std::string> keys = {"NameClose"};
    for (const IconName& icon : kIconNames) keys.emplace_back(icon.key);
    for (const IconName& icon : kNumberedNames) keys.emplace_back(icon.key);
    return keys;
}

void SortInReadingOrder(std::vector<AccessibleButton>& buttons, float rowPixels) {
    std::stable_sort(
        buttons.begin(), buttons.end(),
        [](const AccessibleButton& a, const AccessibleButton& b) { return a.centre.y < b.centre.y; });
    // Rows: a button within rowPixels of the row's first starts no new row; each row from the left.
    size_t start = 0;
    while (start < buttons.size()) {
        size_t end = start + 1;
        while (end < buttons.size() && buttons[end].centre.y - buttons[start].centre.y <= rowPixels) ++end;
        std::stable_sort(
            buttons.begin() + static_cast<long>(start), buttons.begin() + static_cast<long>(end),
            [](const AccessibleButton& a, const AccessibleButton& b) { return a.centre.x < b.centre.x; });
        start = end;
    }
}

namespace {

Rect WorldBounds(const Node& n) {
    const auto c = n.WorldCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void CollectButtons(Node* n, std::vector<Node*>& out) {
    if (!n->activeInHierarchy()) return;
    if (auto* b = n->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->IsInteractable())
        out.push_back(n);
    for (int i = 0; i < n->childCount(); ++i) CollectButtons(n->child(i), out);
}

// A list on screen (one of its buttons is): its buttons, shown or scrolled out of its view.
struct ListButtons {
    ScrollRect* list;
    std::vector<Node*> buttons;
};

std::vector<ListButtons> ListsOnScreen(const Stage& stage, const std::vector<ProbeButton>& shown) {
    std::vector<ListButtons> out;
    for (int i = 0; i < stage.canvasCount(); ++i)
        for (ScrollRect* list : stage.canvas(i)->GetComponentsInChildren<ScrollRect>()) {
            if (!list->isActiveAndEnabled() || !list->content()) continue;
            ListButtons l{list, {}};
            CollectButtons(list->content(), l.buttons);
            const bool onScreen = std::any_of(l.buttons.begin(), l.buttons.end(), [&shown](const Node* n) {
                return std::any_of(shown.begin(), shown.end(),
                                   [n](const ProbeButton& b) { return b.node == n; });
            });
            if (onScreen) out.push_back(std::move(l));
        }
    return out;
}

// The buttons in reading order, each list's buttons together where its first shown one stands:
// the rows scrolled out of view come after the rows above them in the list, not wherever their
// place off screen falls.
void KeepListsTogether(std::vector<AccessibleButton>& buttons) {
    std::vector<AccessibleButton> out;
    std::vector<const ScrollRect*> placed;
    for (const AccessibleButton& b : buttons) {
        if (!b.list) {
            out.push_back(b);
            continue;
        }
        if (b.scrolledAway || std::find(placed.begin(), placed.end(), b.list) != placed.end()) continue;
        placed.push_back(b.list);
        for (const AccessibleButton& member : buttons)
            if (member.list == b.list) out.push_back(member);
    }
    buttons = std::move(out);
}

}  // namespace

Vec2 PrepareTap(Stage& stage, const AccessibleButton& button) {
    if (button.list && button.scrolledAway && button.node) {
        ScrollRect& list = *button.list;
        stage.UpdateLayout();
        const Rect view = WorldBounds(*list.viewport()), content = WorldBounds(*list.content());
        const Vec2 at = WorldBounds(*button.node).center();
        Vec2 n = list.normalizedPosition();
        // 1 puts the content's top at the view's top, 0 its bottom at the view's bottom (left: 0).
        if (list.vertical() && content.h > view.h)
            n.y = std::clamp(1 - (content.yMax() - at.y - view.h / 2) / (content.h - view.h), 0.0f, 1.0f);
        if (!list.vertical() && content.w > view.w)
            n.x = std::clamp((at.x - content.x - view.w / 2) / (content.w - view.w), 0.0f, 1.0f);
        list.SetNormalizedPosition(n);
        stage.UpdateLayout();
    }
    return button.node ? stage.WorldToOutput(WorldBounds(*button.node).center()) : button.centre;
}

std::vector<AccessibleButton> AccessibleButtons(const Stage& stage, const HeadlessProbe& probe,
                                                const LanguageService* language) {
    std::vector<AccessibleButton> out;
    std::vector<ProbeButton> found = probe.VisibleButtons();
    const size_t shown = found.size();
    const std::vector<ListButtons> lists = ListsOnScreen(stage, found);
    // A reader cannot scroll a list: its buttons out of view are offered too.
    for (const ListButtons& l : lists)
        for (Node* n : l.buttons)
            if (std::none_of(found.begin(), found.begin() + static_cast<long>(shown),
                             [n](const ProbeButton& b) { return b.node == n; }))
                found.push_back({n->name(), stage.WorldToOutput(WorldBounds(*n).center()), {}, n});
    for (size_t i = 0; i < found.size(); ++i) {
        const ProbeButton& b = found[i];
        AccessibleButton a{b.name, {}, b.centre};
        a.node = b.node;
        a.scrolledAway = i >= shown;
        for (const ListButtons& l : lists)
            if (std::find(l.buttons.begin(), l.buttons.end(), b.node) != l.buttons.end()) a.list = l.list;
        for (const IconName& icon : kIconNames)
            if (b.name == icon.node)
                a.name = language ? language->GetStringByKey(icon.key, icon.english) : icon.english;
        for (const IconName& icon : kNumberedNames)
            if (a.name.empty() && b.name.rfind(icon.node, 0) == 0)
                a.name =
                    FormatText(language ? language->GetStringByKey(icon.key, icon.english) : icon.english,
                               {b.name.substr(std::char_traits<char>::length(icon.node))});
        if (a.name.empty() && EndsWith(b.name, "CloseButton"))
            a.name = language ? language->GetStringByKey("NameClose", "Close") : "Close";
        if (a.name.empty() && b.node) {
            CollectText(b.node, a.name);
            // A button that shows a setting's value beside the row's label: "Text size: Large".
            Node* label = b.node->parent() ? b.node->parent()->Find("Label") : nullptr;
            std::string setting;
            if (label && !a.name.empty() && !EndsWith(b.name, "Switch")) CollectText(label, setting);
            if (!setting.empty()) a.name = setting + ": " + a.name;
        }
        // A switch shows no words: its row's label names it.
        if (a.name.empty() && b.node && EndsWith(b.name, "Switch") && b.node->parent())
            CollectText(b.node->parent(), a.name);
        if (a.name.empty()) a.name = FromNodeName(b.name);
        if (const auto* toggle = b.node ? b.node->GetComponent<UISwitchButton>() : nullptr)
            a.on = toggle->isOn();
        out.push_back(std::move(a));
    }
    // Buttons on one line of the screen lie within a fiftieth of the frame's height.
    SortInReadingOrder(out, stage.screenPixels().y * 0.02f);
    KeepListsTogether(out);
    return out;
}

}  // namespace wl
