#pragma once
// The guide panels by name, as the guide controller loads them: each builds its view under the
// guide canvas, inactive, with its GuideViewScript and its own behaviour on the root.
#include <functional>
#include <string>

namespace wl {

class GuideViewController;
class Node;

using GuidePanelBuilder = std::function<Node*(GuideViewController&, Node* parent)>;

// None for a name no panel has.
GuidePanelBuilder FindGuidePanel(const std::string& name);

}  // namespace wl
