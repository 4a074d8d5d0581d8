#pragma once
// Activating a node re-runs its enable handlers and animations, so only change it when needed.
namespace wl {

class Node;

// Sets the node's active flag only when it differs from `active`; a null node is ignored.
void SafeSetActive(Node* node, bool active);

}  // namespace wl
