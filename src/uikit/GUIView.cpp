/*
 * Builds popover views from templates and remembers some of them by key. When registration is
 * wanted, the path and bundle calls first ask the registry for a living view; otherwise they find
 * the parent, obtain a template, instantiate it, register the result and, unless it is shown
 * directly, scale it up from zero. The registry holds raw view pointers, each paired with a shared
 * flag that a component on the view clears on destruction, so that flag is read before a stored
 * pointer is handed out.
 */
#include "uikit/GUIView.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Tween.h"
#include "engine/Tweening.h"
#include "platform/Log.h"

namespace wl {

namespace {

// Tells the registry when its view is destroyed.
class SubviewLife : public Component {
  public:
    explicit SubviewLife(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}

  protected:
    void OnDestroy() override { *alive_ = false; }

  private:
    // Shared with the registry's entry, so the write in OnDestroy still has a living target after
    // CleanSubviews has dropped that entry.
    std::shared_ptr<bool> alive_;
};

// An empty `rest` means the root itself. Both ends must be active in the hierarchy, so a view is
// not put under a hidden parent.
Node* FindActiveUnder(Node* root, std::string_view rest) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (rest.empty()) return root;
    Node* n = root->Find(rest);
    return n && n->activeInHierarchy() ? n : nullptr;
}

}  // namespace

// Splits at the first slash: "Guide/GuideCanvas" looks for a canvas "Guide" and then "GuideCanvas"
// below it, while "Guide" alone yields the canvas. Several canvases may share a name, so a failed
// search under one goes on to the next.
Node* GUIView::FindActive(const std::string& path) const {
    const std::string_view p(path);
    const auto slash = p.find('/');
    const std::string_view first = p.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
    for (int i = 0; i < stage_.canvasCount(); ++i) {
        Node* canvas = stage_.canvas(i);
        if (canvas && canvas->name() == first)
            if (Node* n = FindActiveUnder(canvas, rest)) return n;
    }
    return nullptr;
}

Node* GUIView::Registered(const std::string& key) const {
    if (!subviews_) return nullptr;
    auto it = subviews_->find(key);
    // The flag is tested before the pointer is returned, because the entry of a destroyed view
    // stays in the map until its key is added again.
    return it != subviews_->end() && *it->second.alive ? it->second.view : nullptr;
}

Node* GUIView::Reuse(const std::string& key, const Placement& placement) {
    Node* view = Registered(key);
    if (!view) return nullptr;
    // A view put away with HideTargetView is still registered, and this switches it back on.
    if (!view->activeSelf()) view->SetActive(true);
    if (placement.type != PresentType::directly) Entrance(view, placement);
    return view;
}

void GUIView::Entrance(Node* view, const Placement& placement) {
    // The target scale has to be read before the scale is zeroed, so Instantiate must already have
    // applied the placement's scale.
    const Vec2 to = view->localScale();
    view->SetLocalScale(Vec2{0, 0});
    DOScale(view, to, placement.duration)->SetEase(placement.ease).SetUnscaled(placement.ignoreTimeScale);
}

// `make` must not be empty; both callers check that before they get here.
Node* GUIView::Instantiate(Node* parent, const Template& make, const Placement& placement) {
    Node* view = make(parent);
    if (!view) return nullptr;
    view->SetLocalScale(placement.localScale);
    view->SetLocalPosition(placement.targetLocalPos);
    return view;
}

Node* GUIView::Load(Node* parent, const std::string& objectPath, const Placement& placement) {
    // A missing loader gives an empty template, so it ends in the same logged error as an unknown
    // path.
    Template make = loader_ ? loader_(objectPath) : Template();
    if (!make) {
        LogError("GUIView: no view at \"" + objectPath + "\"");
        return nullptr;
    }
    return Instantiate(parent, make, placement);
}

Node* GUIView::PresentPopoverViewFormPath(const std::string& targetTransformParent,
                                          const std::string& objectPath, const Placement& placement,
                                          bool addToSubviews) {
    // Reuse comes before the parent lookup: a registered view is returned under the parent it
    // already has, even if `targetTransformParent` is no longer found.
    if (addToSubviews)
        if (Node* again = Reuse(objectPath, placement)) return again;
    Node* parent = FindActive(targetTransformParent);
    if (!parent) {
        LogError(kNoParent);
        return nullptr;
    }
    Node* view = Load(parent, objectPath, placement);
    if (!view) return nullptr;
    if (addToSubviews) AddSubview(objectPath, view);
    if (placement.type != PresentType::directly) Entrance(view, placement);
    return view;
}

// Works without the registry, so each successful call makes another view.
Node* GUIView::PresentPopoverViewFormObject(Node* targetObject, const std::string& objectPath,
                                            const Placement& placement) {
    if (!targetObject) {
        LogError(kNoParent);
        return nullptr;
    }
    Node* view = Load(targetObject, objectPath, placement);
    if (view && placement.type != PresentType::directly) Entrance(view, placement);
    return view;
}

Node* GUIView::PresentPopoverViewFormAssetBundle(const std::string& targetTransformParent,
                                                 const Bundle& bundle, const std::string& objectName,
                                                 const Placement& placement, bool addToSubviews) {
    // The suffix keeps bundle views apart from views registered by path. ContainView needs the
    // full key too: "Panel" is stored as "Panel_objAtBundle".
    const std::string key = objectName + "_objAtBundle";
    if (addToSubviews)
        if (Node* again = Reuse(key, placement)) return again;
    Node* parent = FindActive(targetTransformParent);
    if (!parent) {
        LogError(kNoParent);
        return nullptr;
    }
    auto it = bundle.find(objectName);
    // A name mapped to an empty function counts as missing, since calling an empty std::function
    // throws.
    if (it == bundle.end() || !it->second) {
        LogError("GUIView: the bundle has no \"" + objectName + "\"");
        return nullptr;
    }
    Node* view = Instantiate(parent, it->second, placement);
    if (!view) return nullptr;
    if (addToSubviews) AddSubview(key, view);
    if (placement.type != PresentType::directly) Entrance(view, placement);
    return view;
}

void GUIView::DestroyTargetObject(Node* targetView) {
    if (!targetView) {
        LogError(kNoObject);
        return;
    }
    targetView->Destroy();
}

void GUIView::HideTargetView(Node* targetView) {
    if (!targetView) {
        LogError(kNoObject);
        return;
    }
    targetView->SetActive(false);
}

void GUIView::ScaleViewToZero(Node* viewToShow, float duration, bool deactiveAfterComplete,
                              bool directlyDisplay, bool destroyAfterComplete) {
    if (!viewToShow) {
        LogError(kNoObject);
        return;
    }
    // Destroying wins when both flags are set; with neither, the view stays active at scale zero.
    auto finish = [viewToShow, deactiveAfterComplete, destroyAfterComplete] {
        if (destroyAfterComplete)
            viewToShow->Destroy();
        else if (deactiveAfterComplete)
            viewToShow->SetActive(false);
    };
    // Skips the tween and ignores `duration`; the same `finish` runs at once.
    if (directlyDisplay) {
        viewToShow->SetLocalScale(Vec2{0, 0});
        finish();
        return;
    }
    DOScale(viewToShow, Vec2{0, 0}, duration)->OnComplete(finish);
}

void GUIView::AddSubview(const std::string& key, Node* view) {
    if (!subviews_) subviews_ = std::make_unique<std::map<std::string, Entry>>();
    if (Registered(key)) return;
    // Only a dead entry can be left under the key here. It must go first, because emplace does not
    // replace an existing key.
    subviews_->erase(key);
    if (!view) return;
    Entry e{view, std::make_shared<bool>(true)};
    view->AddComponent<SubviewLife>(e.alive);
    subviews_->emplace(key, std::move(e));
}

bool GUIView::ContainView(const std::string& key) const {
    return Registered(key) != nullptr;
}

// Forgets the views without destroying them; they stay on screen, and the next AddSubview starts a
// new map.
void GUIView::CleanSubviews() {
    subviews_.reset();
}

}  // namespace wl
