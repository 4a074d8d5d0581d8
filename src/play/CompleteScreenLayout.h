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
    // The four parts that come in one after the other.
    Node* header = nullptr;
    Node* sun = nullptr;
    Node* progress = nullptr;  // the series progress
    Node* nextHolder = nullptr;
    // The header's
    Text* levelText = nullptr;
    Text* referenceText = nullptr;
    Text* pointText = nullptr;
    // The sun's
    Node* sunPulse = nullptr;
    // The series progress's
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
