#include "uikit/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GridLayout.h"
#include "engine/Node.h"
#include "engine/Tweening.h"

namespace wl {

GridLayout* UIScrollView::Layout() {
    if (!layout_) layout_ = node()->GetComponentInChildren<GridLayout>(true);
    return layout_;
}

float UIScrollView::PageWidth() {
    GridLayout* grid = Layout();
    return grid ? grid->cellSize().x : 0;
}

int UIScrollView::PageIndex() {
    const float w = PageWidth();
    if (!content() || w <= 0) return 0;
    // Halves go to the even neighbour, as the snapping has always done.
    return static_cast<int>(std::nearbyint(std::fabs(content()->anchoredPosition().x / w)));
}

void UIScrollView::KillGlide() {
    if (moveTween) moveTween->Kill();
    moveTween.reset();
}

void UIScrollView::OnDrag(PointerEventData& e) {
    KillGlide();
    ScrollRect::OnDrag(e);
    ScrollViewDragInPosition(PageIndex());
}

void UIScrollView::OnEndDrag(PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    // The glide alone moves the content from here: coasting on would pull it off the page.
    StopMovement();
    const int p = PageIndex();
    ScrollViewEndDragInPosition(p);
    MoveToIndex(p);
}

void UIScrollView::MoveToIndex(int newIndex) {
    KillGlide();
    const float w = PageWidth();
    if (!content() || w <= 0) return;
    // The glide stays on the pages there are, so a scroller with elastic edges never glides
    // into the empty space past its last page (the index reported to listeners is not changed).
    int pages = 0;
    for (int i = 0; i < content()->childCount(); ++i)
        if (content()->child(i)->activeSelf()) ++pages;
    const int target = std::clamp(newIndex, 0, std::max(0, pages - 1));
    StopMovement();
    moveTween = DOAnchorPosX(content(), -w * static_cast<float>(target), kGlideSeconds);
}

void PageScrollRect::OnBeginDrag(PointerEventData& e) {
    const Vec2 moved = e.position - e.pressPosition;
    forwarding_ = pages_ && std::fabs(moved.x) > std::fabs(moved.y);
    if (forwarding_)
        pages_->OnBeginDrag(e);
    else
        ScrollRect::OnBeginDrag(e);
}

void PageScrollRect::OnDrag(PointerEventData& e) {
    if (forwarding_)
        pages_->OnDrag(e);
    else
        ScrollRect::OnDrag(e);
}

void PageScrollRect::OnEndDrag(PointerEventData& e) {
    if (forwarding_)
        pages_->OnEndDrag(e);
    else
        ScrollRect::OnEndDrag(e);
    forwarding_ = false;
}

void UIScrollView::OnDestroy() {
    KillGlide();
}

}  // namespace wl
