/*
 * By default the whole node rect takes touches, whatever the graphic's alpha.
 */
#include "engine/Graphic.h"

#include "engine/Node.h"

namespace wl {

bool Graphic::HitTest(Vec2 local) const {
    return node()->rect().Contains(local);
}

}  // namespace wl
