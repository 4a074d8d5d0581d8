#pragma once
// A colour theme applied when the frame is drawn: every graphic's colours pass through the remap
// set on the stage, so screens built in one set of colours show in another without knowing it.
// The graphic's role and kind say what the colour is for.
#include "engine/Math.h"

namespace wl {

enum class ColorRole : unsigned char {
    Auto,        // judged from the colour and the kind of graphic
    Accent,      // a coloured control or badge carrying white text
    AccentEdge,  // the darker lower edge under an accent
    Backdrop,    // a scene picture or colour behind a whole view
    Line,        // a ring or outline that must stand out as text does (focus rings)
    Fixed,       // shown as it is in every theme (the capsule palettes, photographs)
};

enum class GraphicKind : unsigned char { Fill, Text, Picture };

class ColorRemap {
  public:
    virtual ~ColorRemap() = default;
    // The colour to draw for `c`; keeps c's alpha.
    virtual Color Map(Color c, ColorRole role, GraphicKind kind) const = 0;
};

}  // namespace wl
