#pragma once
// What a listener hears as a view, a popup or a lesson shows: the texts its layout marks as
// announced (a title, a message, a count), in the tree's order, joined into one announcement.
// Said a moment after the showing, once the view has filled in its texts as it appears.
#include <string>

#include "engine/Component.h"

namespace wl {

class Announcer;
class Node;
class Text;

// Marks the Text on its node as one of the words said when its view or popup shows.
class AnnouncedText : public Component {};

// Marks `text` as announced and hands it back, for a layout's one-line use.
Text* Announced(Text* text);

// The announced texts showing under `root`, in drawing order, as one line.
std::string AnnouncedTexts(const Node& root);

// `root` has just been shown: its announced texts are said after `kAnnounceDelay` seconds of game
// time, unless it is hidden first. A second call before then starts the wait again.
constexpr float kAnnounceDelay = 0.25f;
void AnnounceWhenShown(Node* root, Announcer& announcer);

}  // namespace wl
