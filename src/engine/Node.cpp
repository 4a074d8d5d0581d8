/*
 * Keeps the interface tree, its activity flags and component lifecycle, and computes rects and
 * world transforms on demand. Rect setters change the inputs and mark the subtree dirty; getters
 * call EnsureLayout, which updates the ancestors first and then caches this node's results. A
 * dirty node must therefore have only dirty descendants, which lets MarkDirty stop at a node
 * already marked. Destruction has two stages: Destroy flags the subtree and queues it with the
 * stage, and RunDestroyCallbacks delivers the final callbacks.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "platform/Log.h"

namespace wl {

Node::Node(Stage* stage, Node* parent, std::string name)
    : stage_(stage), parent_(parent), name_(std::move(name)) {
    activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
}

Node::~Node() = default;

Node* Node::AddChild(std::string name) {
    children_.push_back(std::unique_ptr<Node>(new Node(stage_, this, std::move(name))));
    return children_.back().get();
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == index) return;
    // The pointer is moved out before erase, which would otherwise destroy the node. The index
    // counts positions after the removal: in A B C D, moving A to 2 gives B C A D.
    auto owned = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same node as "a/b", and an empty path
        // yields this node itself. Among siblings of the same name the first one wins.
        if (part.empty()) continue;
        const Node* found = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                found = c.get();
                break;
            }
        at = found;
    }
    return const_cast<Node*>(at);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent || parent == parent_) return;
    if (!parent_) {
        LogError("Node::SetParent: a canvas cannot move under another node: " + name_);
        return;
    }
    // A node placed under itself or its own descendant would form an ownership cycle cut off from
    // the tree.
    if (parent->IsChildOf(this) || parent->stage_ != stage_) {
        LogError("Node::SetParent: refused to move " + name_ + " under " + parent->name_);
        return;
    }
    // These getters lay the node out through parent_, so they must run before it is relinked.
    Vec2 worldPos = position();
    float worldRot = worldRotation();
    Vec2 worldScale = lossyScale();
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<Node> owned = std::move(*it);
    sib.erase(it);
    parent->children_.push_back(std::move(owned));
    parent_ = parent;
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        // Local scale is the world scale divided by the parent's: 2 under a parent of 4 becomes
        // 0.5, while a zero parent scale is left undivided. Rotation and scale can be written
        // directly because the node is already dirty; SetPosition must follow them, since it
        // triggers the layout that caches both.
        Vec2 ps = parent->lossyScale();
        localRotation_ = worldRot - parent->worldRotation();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
        SetPosition(worldPos);
    }
    UpdateHierarchyActive(parent->activeInHierarchy_);
}

void Node::MarkDestroyed() {
    destroyPending_ = true;
    stage_->timers().CancelOwner(this);  // nothing of a dying node runs later in the frame
    for (auto& c : components_) {
        c->destroyPending_ = true;
        stage_->timers().CancelOwner(c.get());
    }
    for (auto& c : children_) c->MarkDestroyed();
}

void Node::Destroy() {
    // MarkDestroyed flags descendants too, so destroying a node twice, or a child of a dying node,
    // queues nothing more.
    if (destroyPending_) return;
    MarkDestroyed();
    stage_->QueueDestroy(this);
}

void Node::DestroyChildren() {
    for (auto& c : children_) c->Destroy();
}

void Node::RunDestroyCallbacks() {
    // Children go first, so a node's components get their callbacks after those of the nodes
    // below. Indices, unlike iterators, stay usable if a callback appends to the vector.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->destroyPending_ = true;
        if (c->liveEnabled_) {
            c->liveEnabled_ = false;
            stage_->timers().CancelOwner(c);
            c->OnDisable();
        }
        // The flag is set before the call, so OnDestroy runs once even if this pass is entered
        // again, and component lookups already skip the component during its own OnDestroy.
        if (!c->destroyedCalled_) {
            c->destroyedCalled_ = true;
            c->OnDestroy();
        }
    }
    stage_->NodeGone(this);
}

// --- activity ---

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::UpdateHierarchyActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend only on this combined state, so an unchanged result ends the walk.
    // Activating a node under an inactive parent changes activeSelf_ and nothing below.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!now) stage_->timers().CancelOwner(this);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshEnabledState();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->UpdateHierarchyActive(activeInHierarchy_);
}

// --- components ---

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    // A component added to a dying node missed MarkDestroyed, so it takes over the flag here.
    raw->destroyPending_ = destroyPending_;
    components_.push_back(std::move(c));
    if (!graphic_)
        if (auto* g = dynamic_cast<Graphic*>(raw)) graphic_ = g;
    RecomputeKinds();
    // Node, component list, graphic and kinds are set by now, so OnCreate can use them. The
    // enabled state is refreshed only after creation.
    raw->OnCreate();
    raw->RefreshEnabledState();
}

void Node::RecomputeKinds() {
    kinds_ = 0;
    for (auto& c : components_) {
        if (dynamic_cast<SortingOverride*>(c.get())) kinds_ |= kSorting;
        if (dynamic_cast<RectMask*>(c.get())) kinds_ |= kMask;
        if (dynamic_cast<CanvasGroup*>(c.get())) kinds_ |= kGroup;
        if (c->wantsLayout()) kinds_ |= kLayout;
    }
}

bool Node::ComponentGone(const Component* c) const {
    // Components merely waiting for destruction are still found by lookups; they disappear once
    // their OnDestroy is due.
    return c->destroyedCalled_;
}

Component* Node::component(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[index].get();
}

// --- rect transform ---

void Node::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (auto& c : children_) c->MarkDirty();
}

// The return leaves the calling setter, not just the macro, so an unchanged value costs no new
// layout and WL_SET has to be the setter's last statement.
#define WL_SET(field, value)    \
    if (field == value) return; \
    field = value;              \
    MarkDirty()

void Node::SetAnchorMin(Vec2 v) {
    WL_SET(anchorMin_, v);
}
void Node::SetAnchorMax(Vec2 v) {
    WL_SET(anchorMax_, v);
}
void Node::SetPivot(Vec2 v) {
    WL_SET(pivot_, v);
}
void Node::SetAnchoredPosition(Vec2 v) {
    WL_SET(anchoredPosition_, v);
}
void Node::SetSizeDelta(Vec2 v) {
    WL_SET(sizeDelta_, v);
}
void Node::SetLocalScale(Vec2 v) {
    WL_SET(localScale_, v);
}
void Node::SetLocalRotation(float degrees) {
    WL_SET(localRotation_, degrees);
}
#undef WL_SET

void Node::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void Node::SetStretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    // With a parent 200 wide, left 10, right 30 and pivot 0.5, sizeDelta x is -40 and the width
    // 160. The anchored x is 10 - 20 = -10, which puts the left edge 10 inside the parent.
    Vec2 sd{-(left + right), -(bottom + top)};
    SetSizeDelta(sd);
    SetAnchoredPosition({left + pivot_.x * sd.x, bottom + pivot_.y * sd.y});
}

void Node::SetSize(Vec2 size) {
    Vec2 parentSize = parent_ ? parent_->size() : size;
    // Anchors already contribute their share of the parent's size: stretched over a 300-wide
    // parent, a width of 100 needs a delta of -200.
    SetSizeDelta(size - Vec2::Scale(parentSize, anchorMax_ - anchorMin_));
}

void Node::EnsureLayout() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->EnsureLayout();
        const Rect& pr = parent_->rect_;
        Vec2 psize{pr.w, pr.h};
        // The parent's rect starts at minus its pivot offset, so its minimum has to be added: in a
        // parent 200 wide with a centred pivot, anchor 0.25 lands at -100 + 50 = -50.
        Vec2 amin = pr.min() + Vec2::Scale(anchorMin_, psize);
        Vec2 amax = pr.min() + Vec2::Scale(anchorMax_, psize);
        Vec2 size = amax - amin + sizeDelta_;
        localPosition_ = amin + Vec2::Scale(amax - amin, pivot_) + anchoredPosition_;
        rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        world_ = parent_->world_ * Affine2::Trs(localPosition_, localRotation_, localScale_);
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        lossyScale_ = Vec2::Scale(parent_->lossyScale_, localScale_);
    } else {
        float scale = 1;
        // A root takes its rect and transform from the stage; its own anchors, size and scale are
        // not read here.
        stage_->CanvasGeometry(this, rect_, world_, scale);
        localPosition_ = {world_.tx, world_.ty};
        worldRotation_ = 0;
        lossyScale_ = {scale, scale};
    }
    dirty_ = false;
}

Rect Node::rect() const {
    EnsureLayout();
    return rect_;
}

Vec2 Node::localPosition() const {
    EnsureLayout();
    return localPosition_;
}

void Node::SetLocalPosition(Vec2 p) {
    if (!parent_) return;
    EnsureLayout();
    // For fixed anchors, pivot and parent rect, local and anchored positions differ by a constant,
    // so the same shift serves both. The layout must be current for localPosition_ to be the right
    // starting point.
    SetAnchoredPosition(anchoredPosition_ + (p - localPosition_));
}

Vec2 Node::position() const {
    EnsureLayout();
    return {world_.tx, world_.ty};
}

void Node::SetPosition(Vec2 world) {
    if (!parent_) return;
    SetLocalPosition(parent_->WorldToLocal(world));
}

float Node::worldRotation() const {
    EnsureLayout();
    return worldRotation_;
}

Vec2 Node::lossyScale() const {
    EnsureLayout();
    return lossyScale_;
}

Vec2 Node::LocalToWorld(Vec2 local) const {
    EnsureLayout();
    return world_.Apply(local);
}

Vec2 Node::WorldToLocal(Vec2 world) const {
    EnsureLayout();
    return world_.Inverse().Apply(world);
}

std::array<Vec2, 4> Node::WorldCorners() const {
    EnsureLayout();
    const Rect& r = rect_;
    return {world_.Apply({r.x, r.y}), world_.Apply({r.x, r.yMax()}), world_.Apply({r.xMax(), r.yMax()}),
            world_.Apply({r.xMax(), r.y})};
}

const Affine2& Node::localToWorld() const {
    EnsureLayout();
    return world_;
}

}  // namespace wl
