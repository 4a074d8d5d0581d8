#pragma once
// The shared buttons' slide: a slot that comes in to where it was laid out and goes out past the
// nearest edge, on the coordinator's command. The round buttons of the bottom strip (power-ups,
// bonus words, the completion dictionary) share one side and one row.
namespace wl {

class Node;
class UIViewAnimatableButton;

// The round buttons on the bottom strip: their side, and the height of their centres above the
// strip's bottom edge.
inline constexpr float kRoundButtonSide = 150, kRoundButtonRowY = 140;

// Gives `slot` its slide: in to where it was laid out, out past the nearest edge by `away`.
UIViewAnimatableButton* MakeSlidingButton(Node* slot, float awayX, float awayY);

}  // namespace wl
