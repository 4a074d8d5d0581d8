#pragma once
// Drag-to-scroll of a content node inside a viewport (the scroll rect's own node unless set),
// vertical and/or horizontal, with inertia, elastic or clamped edges and optional paging: on release
// the content snaps to the nearest page (a flick moves one page). Normalized position 0 = bottom /
// left, 1 = top / right.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component {
  public:
    Event<Vec2> onValueChanged;  // normalized position
    Event<int> onPageChanged;

    void SetContent(Node* content) { content_ = content; }
    Node* content() const { return content_; }
    void SetViewport(Node* viewport) { viewport_ = viewport; }
    Node* viewport() const;
    void SetHorizontal(bool on) { horizontal_ = on; }
    void SetVertical(bool on) { vertical_ = on; }
    bool vertical() const { return vertical_; }
    void SetMovementType(MovementType t) { movement_ = t; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    void SetInertia(bool on) { inertia_ = on; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }  // velocity kept per second

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Paging along the scroll axis: pageSize in content units (0: off).
    void SetPaging(float pageSize, float snapSeconds = 0.25f);
    int currentPage() const { return page_; }
    int pageCount();
    void ScrollToPage(int page, bool animate = true);

    unsigned pointerHandlers() const override {
        return kHandlesDown | kHandlesBeginDrag | kHandlesDrag | kHandlesEndDrag | kHandlesScroll;
    }
    // A wheel moves the content kWheelStep units a line, inside its edges (a paged list stays).
    static constexpr float kWheelStep = 60;
    void OnScroll(float lines) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void LateUpdate(float dt) override;

  private:
    Rect ViewBounds();        // viewport rect in the content's parent space
    Rect ContentBounds();     // content rect in the same space, grown to the view when smaller
    Vec2 Offset(Vec2 delta);  // how far the content (moved by delta) is past its edges
    Vec2 PointerInParent(Vec2 world);
    void SetContentPosition(Vec2 anchored);
    float PagePosition();  // fractional page index of the current position
    Vec2 AnchoredForPage(int page);
    void BeginSnap(int page);
    int mainAxis() const { return horizontal_ ? 0 : 1; }

    Node* content_ = nullptr;
    Node* viewport_ = nullptr;
    bool horizontal_ = false, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
    Vec2 lastNormalized_{-1, -1};
    float pageSize_ = 0, snapSeconds_ = 0.25f;
    int page_ = 0;
    bool snapping_ = false;
    Vec2 snapFrom_, snapTo_;
    float snapT_ = 0;
    int snapPage_ = 0;
};

}  // namespace wl
