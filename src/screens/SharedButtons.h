#pragma once
// The buttons several screens share, on a layer above the views: the chapter list and back
// buttons at the top left, the coin counter at the top right, the settings gear at the top left of
// the home screen, and the bottom strip that holds the power-up buttons. Each slides in and out on
// the coordinator's command; the slots the economy screens fill later (power-ups, bonus words, the
// completion dictionary) start empty.
#include <array>

#include "uikit/SlidingButton.h"

namespace wl {

class Node;
class UIViewAnimatableButton;
class UIViewController;

struct SharedButtons {
    Node* layer = nullptr;
    std::array<Node*, 9> slots{};  // by the coordinator's slot number
    Node* coinSlot = nullptr;      // where the coin counter goes
    Node* bottomStrip = nullptr;   // BottomViewRect
};

class SoundManager;

// Makes the slots under `canvas`, binds them to the coordinator and wires their taps (with their
// click sounds when `sound` is given).
SharedButtons BuildSharedButtons(Node* canvas, UIViewController& coordinator, SoundManager* sound = nullptr);

}  // namespace wl
