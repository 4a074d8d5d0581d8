#include "screens/SelectChapterViewController.h"

#include "engine/Node.h"

namespace wl {

void SelectChapterViewController::Awake() {
    // Hidden once the list has been built in the background, unless the screen is already wanted.
    Invoke(0.5, [this] {
        if (!shown() && canvasObject()) canvasObject()->SetActive(false);
    });
}

}  // namespace wl
