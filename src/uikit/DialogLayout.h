#pragma once
// The frame every dialog of the game shares, as a list of elements: a full-screen shade that
// dims what is behind and swallows its touches, a white card in the middle with a title at the top
// and a round close button at its top right corner, and the two carriers of the card's entrance
// (a pop from nothing) and exit (a small shrink). The dialog's own elements go on `card`.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace wl {

class CanvasGroup;
class Node;
class Resources;
class RoundedRect;
class ScrollRect;
struct Place;
class SoundManager;
class Text;
struct PillButton;
enum class UIAFX;

struct DialogFrame {
    Node* root = nullptr;  // full screen, inactive; the dialog's component goes here
    RoundedRect* shade = nullptr;
    Node* card = nullptr;
    CanvasGroup* cardGroup = nullptr;
    Text* title = nullptr;
    Node* closeButton = nullptr;
    Node* appear = nullptr;
    Node* disappear = nullptr;
};

// `closeName` names the close button ("SettingsCloseButton", ...); empty: none. The title follows
// the language through a LanguageText of `titleFile` / `titleKey`.
DialogFrame AddDialogFrame(Node* parent, const char* name, Vec2 cardSize, Resources& resources,
                           const char* titleFile, const char* titleKey, const std::string& titleFallback,
                           const char* closeName);

// The frame's close button (if it has one) closes the dialog through `close`, with the click
// sound `clip`.
void WireCloseButton(const DialogFrame& f, std::function<void()> close, SoundManager* sound, UIAFX clip);

// A column of rows in a dialog's card, stacked from the top, each its own height and the list's
// width; when the rows outgrow the list's place it scrolls (and only then). Adding a row to a
// dialog is one AddRow call.
struct RowList {
    Node* viewport = nullptr;  // masks the rows and takes the drags between them
    Node* content = nullptr;   // the rows' parent, as tall as they are
    ScrollRect* scroll = nullptr;
    float width = 0;
    float used = 0;  // the rows' height so far

    // The next row, at the bottom of those before it.
    Node* AddRow(const char* name, float height);
    // Sizes the content to the rows; scrolling on when they are taller than the viewport.
    void Finish();
};
// `place` is the list's place in `card`.
RowList AddRowList(Node* card, const Place& place);

// A row of a pick-one list (languages, Bibles): the whole row is the button, with the click sound,
// and the green tick at its right shows the chosen one. Returns the tick, inactive.
Node* MakeChoiceRow(Node* row, Resources& resources, SoundManager* sound, std::function<void()> onChoose);

}  // namespace wl
