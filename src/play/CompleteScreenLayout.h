#pragma once
// The completion screen's node tree: a header card with the level and the points, the sun, the
// series progress card and the next button, each a staged element that starts hidden.
#include <array>

#include "uikit/Layout.h"

namespace wl {

class CanvasGroup;
class Graphic;
class Node;
class Resources;
class RoundedRect;
class SortingOverride;
class Text;

struct CompleteScreenNodes {
    Node* root = nullptr;  // stays active: the controller lives here
    Node* view = nullptr;  // the scene object, shown and hidden with the screen
    CanvasGroup* viewGroup = nullptr;
    SortingOverride* sorting = nullptr;
    std::array<Node*, 4> objects{};
    // 0: header
    Text* levelText = nullptr;
    Text* referenceText = nullptr;
    Text* pointText = nullptr;
    // 1: sun
    Node* sunPulse = nullptr;
    // 2: series progress
    Node* progressObject = nullptr;
    Text* seriesNameProgressText = nullptr;
    RoundedRect* progressTrack = nullptr;
    RoundedRect* progressFill = nullptr;
    Node* seriesCompletedObject = nullptr;
    Text* seriesCompletedText = nullptr;
    // 3: next button
    PillButton next;
    Graphic* nextEdge = nullptr;
    Node* nextTextObj = nullptr;
    Text* nextText = nullptr;
    Node* collectObj = nullptr;
    Text* collectText = nullptr;
    Node* coinGeneratePlace = nullptr;
};

CompleteScreenNodes BuildCompleteScreenLayout(Node* canvas, Resources& resources);

}  // namespace wl
