#pragma once
// A rectangle in the interface tree, placed like a game engine's rect transform: each edge is an
// offset from an anchor that sits at a fraction of the parent's rect (edge = offset + anchor x
// parent size). x grows right, y grows up, rotation is in degrees counter-clockwise. Children draw
// after their parent, in sibling order. A node owns its children and components; Destroy() is
// deferred to the end of the frame, so it is safe inside callbacks. World space is canvas units of
// the 1080 x 1920 reference frame, origin at its bottom-left corner.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace wl {

class Component;
class Graphic;
class Stage;

class Node {
  public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---
    Node* AddChild(std::string name = {});  // a new last child (anchors and pivot centred, 100 x 100)
    // Moves under `parent` (same stage, not a descendant). worldPositionStays keeps the world
    // position, rotation and scale; otherwise the local values are kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    Node* parent() const { return parent_; }
    Stage& stage() const { return *stage_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;  // nullptr when out of range
    int siblingIndex() const;
    void SetSiblingIndex(int index);  // clamped
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Node* Find(std::string_view path) const;     // "a/b/c": child names from this node; nullptr if absent
    bool IsChildOf(const Node* ancestor) const;  // true for itself too
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void Destroy();  // deferred to the end of the frame; children and components go with it
    void DestroyChildren();
    bool destroyed() const { return destroyPending_; }

    // --- activity ---
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // --- rect transform ---
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 localScale() const { return localScale_; }
    float localRotation() const { return localRotation_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalScale(float uniform) { SetLocalScale(Vec2{uniform, uniform}); }
    void SetLocalRotation(float degrees);
    // Anchors 0..1 on both axes with the given insets (left, bottom, right, top).
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets sizeDelta so that the rect gets this size under the current anchors.
    void SetSize(Vec2 size);
    // The node's rect in its own space (pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().max() - rect().min(); }
    // The pivot in the parent's space (the parent's pivot is its origin).
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);
    // The pivot in world space.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float worldRotation() const;  // sum of the rotations up to the root
    Vec2 lossyScale() const;      // product of the scales up to the root
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec2, 4> WorldCorners() const;
    const Affine2& localToWorld() const;

    // --- components ---
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this node included; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* component(int index) const;
    Graphic* graphic() const { return graphic_; }  // the first Image / Text / shape on the node

  private:
    friend class Stage;
    friend class Component;
    friend class DrawListBuilder;
    friend class DrawOrder;
    friend class PointerRouter;
    // Components the drawing order looks for, noted when added so it need not search each frame.
    enum KindBits : unsigned { kSorting = 1, kMask = 2, kGroup = 4, kLayout = 8 };
    void RecomputeKinds();
    Node(Stage* stage, Node* parent, std::string name);
    void Attach(std::unique_ptr<Component> c);
    bool ComponentGone(const Component* c) const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void MarkDirty();
    void EnsureLayout() const;
    void UpdateHierarchyActive(bool parentActive);
    void MarkDestroyed();
    void RunDestroyCallbacks();

    Stage* stage_;
    Node* parent_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Graphic* graphic_ = nullptr;
    unsigned kinds_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{}, sizeDelta_{100, 100}, localScale_{1, 1};
    float localRotation_ = 0;

    // Cached by the layout pass.
    mutable bool dirty_ = true;
    mutable Rect rect_{};
    mutable Vec2 localPosition_{};
    mutable Affine2 world_{};
    mutable float worldRotation_ = 0;
    mutable Vec2 lossyScale_{1, 1};
};

}  // namespace wl
