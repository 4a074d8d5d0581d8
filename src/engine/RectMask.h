#pragma once
// Clips the drawing and the touches of the node's descendants to its rect (the axis-aligned
// bounds of its world corners). Masks nest by intersection.
#include "engine/Component.h"

namespace wl {

class RectMask : public Component {};

}  // namespace wl
