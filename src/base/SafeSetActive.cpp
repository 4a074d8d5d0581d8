/*
 * Tests for null before reading the current flag, so a missing node never reaches either call.
 */
#include "base/SafeSetActive.h"

#include "engine/Node.h"

namespace wl {

void SafeSetActive(Node* node, bool active) {
    if (node && node->activeSelf() != active) node->SetActive(active);
}

}  // namespace wl
