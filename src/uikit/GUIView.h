#pragma once
// Popover views made from templates: found by a resource path (or by name in a bundle of
// templates), put under a parent object found by its path among the active objects, shown at once
// or scaled up from nothing, and optionally kept in a registry so that a second request brings the
// same view back instead of making another. Also the small helpers that take such a view away.
// The guide controller opens its lesson panels through it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace wl {

class Node;
class Stage;

class GUIView {
  public:
    enum class PresentType { animation = 0, directly = 1 };
    // Builds a view's node tree under its parent (what a game engine keeps as a packed object).
    using Template = std::function<Node*(Node* parent)>;
    // The resource loader: the template at a path; empty when there is none.
    using Loader = std::function<Template(const std::string& path)>;
    using Bundle = std::map<std::string, Template>;

    struct Placement {
        Vec2 localScale{1, 1};
        Vec2 targetLocalPos{};
        PresentType type = PresentType::directly;
        float duration = 0.5f;  // the entrance of `animation`; unused by `directly`
        Ease ease = Ease::Linear;
        bool ignoreTimeScale = true;
    };

    GUIView(Stage& stage, Loader loader) : stage_(stage), loader_(std::move(loader)) {}

    // Under `targetTransformParent` (a canvas name, then child names: "Guide/GuideCanvas").
    Node* PresentPopoverViewFormPath(const std::string& targetTransformParent, const std::string& objectPath,
                                     const Placement& placement, bool addToSubviews);
    Node* PresentPopoverViewFormObject(Node* targetObject, const std::string& objectPath,
                                       const Placement& placement);
    // Registered under "{objectName}_objAtBundle".
    Node* PresentPopoverViewFormAssetBundle(const std::string& targetTransformParent, const Bundle& bundle,
                                            const std::string& objectName, const Placement& placement,
                                            bool addToSubviews);

    void DestroyTargetObject(Node* targetView);
    void HideTargetView(Node* targetView);
    void ScaleViewToZero(Node* viewToShow, float duration, bool deactiveAfterComplete, bool directlyDisplay,
                         bool destroyAfterComplete);

    // A key already holding a living view keeps it; one whose view is gone takes the new one.
    void AddSubview(const std::string& key, Node* view);
    bool ContainView(const std::string& key) const;
    void CleanSubviews();

    static constexpr const char* kNoParent = "targetTransformParent is null.";
    static constexpr const char* kNoObject = "gameobject cann't be null";

  private:
    struct Entry {
        Node* view = nullptr;
        std::shared_ptr<bool> alive;  // cleared when the view is destroyed
    };
    Node* FindActive(const std::string& path) const;
    Node* Registered(const std::string& key) const;
    Node* Reuse(const std::string& key, const Placement& placement);
    Node* Instantiate(Node* parent, const Template& make, const Placement& placement);
    // The view at `objectPath` made under `parent`; nullptr (logged) when there is no such view.
    Node* Load(Node* parent, const std::string& objectPath, const Placement& placement);
    void Entrance(Node* view, const Placement& placement);
    Stage& stage_;
    Loader loader_;
    std::unique_ptr<std::map<std::string, Entry>> subviews_;  // none until the first AddSubview
};

}  // namespace wl
