#pragma once
// Sits on a view that lists bonus words: each time the view is shown, the found bonus words of
// the level are read back from the store, so the list never shows another level's words.
#include "engine/Component.h"

namespace wl {

class AccessWordDictionary : public Component {
  protected:
    void OnEnable() override;
};

}  // namespace wl
