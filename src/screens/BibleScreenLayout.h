#pragma once
// The node trees of the two scripture views: the book list (a card per book, one under another)
// and the passage list of one book (its heading with the progress, and the passages two to a
// row), with the cards each list is made of.
#include "engine/Math.h"

namespace wl {

class Button;
class CanvasGroup;
class GridLayout;
class Node;
class Resources;
class RoundedRect;
class ScrollRect;
class Text;

// Rows of the lists: a book card every 585 units, a row of two passages every 670.
inline constexpr float kBookCardStep = 585;
inline constexpr float kPassageRowStep = 670;

// A progress bar: a track and the fill laid over it from the left.
struct BibleBar {
    RoundedRect* track = nullptr;
    RoundedRect* fill = nullptr;
    float width = 0;  // of the track
};
// Fills the bar to `amount` (0..1); an empty bar shows the track only.
void SetBarFill(BibleBar& bar, float amount);

struct BibleListNodes {
    Node* root = nullptr;  // the screen's canvas object
    CanvasGroup* viewGroup = nullptr;
    ScrollRect* scroll = nullptr;
    Node* viewport = nullptr;
    Node* itemRoot = nullptr;  // the scrolled container of the cards
    GridLayout* grid = nullptr;
};

struct BibleMonNodes : BibleListNodes {
    Text* heading = nullptr;
};

struct BibleSubNodes : BibleListNodes {
    Text* Title = nullptr;
    Text* Collect = nullptr;
    Text* ProcessNum = nullptr;
    BibleBar Bar;
    Button* booksButton = nullptr;
    Text* booksCaption = nullptr;
    Node* parking = nullptr;  // where idle passage cards wait, never shown
};

struct BibleMonCardNodes {
    Node* root = nullptr;
    Button* button = nullptr;
    RoundedRect* badge = nullptr;  // the round mark left of the name, in the book's shade
    Text* Title = nullptr;
    Text* Collect = nullptr;
    Text* Process = nullptr;
    Node* said = nullptr;  // the newest passage collected from the book, with its rule
    Text* excerpt = nullptr;
    Node* locked = nullptr;  // in the excerpt's place while nothing is collected
    BibleBar Bar;
};

struct BibleSubCardNodes {
    Node* root = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Text* Content = nullptr;
    Text* Provenance = nullptr;
    Node* Current = nullptr;
};

BibleMonNodes BuildBibleMonLayout(Node* canvas, Resources& resources);
BibleSubNodes BuildBibleSubLayout(Node* canvas, Resources& resources);
BibleMonCardNodes BuildBibleMonCard(Node* parent, Resources& resources);
BibleSubCardNodes BuildBibleSubCard(Node* parent, Resources& resources);

}  // namespace wl
