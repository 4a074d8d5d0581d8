#pragma once
// A horizontal page scroller: a scroll rect whose content is a row of equal pages laid out by a
// grid layout. While the player drags it reports the page under the view; when the drag ends it
// glides to the nearest page in 0.5 s and reports that page. The page index is the content's x
// over the page width, to the nearest whole page (halves to even), without a sign.
#include "engine/Event.h"
#include "engine/ScrollRect.h"
#include "engine/Tween.h"

namespace wl {

class GridLayout;

class UIScrollView : public ScrollRect {
  public:
    static constexpr float kGlideSeconds = 0.5f;

    Event<int> onScrollViewDragInPosition;
    Event<int> onScrollViewEndDragInPosition;

    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void MoveToIndex(int newIndex);
    void SetNewPosition(int newIndex) { MoveToIndex(newIndex); }
    void ScrollViewDragInPosition(int pos) { onScrollViewDragInPosition(pos); }
    void ScrollViewEndDragInPosition(int pos) { onScrollViewEndDragInPosition(pos); }

    // The page under the view now.
    int PageIndex();
    // The first grid layout under the scroller (looked up once); its cell width is the page width.
    GridLayout* Layout();
    bool gliding() const { return moveTween && moveTween->active(); }

    TweenPtr moveTween;

  protected:
    void OnDestroy() override;

  private:
    float PageWidth();
    void KillGlide();
    GridLayout* layout_ = nullptr;
};

// A vertical scroll rect on a page of a UIScrollView (a long text on its page): a drag that
// starts mostly sideways turns the pages instead, so one finger can do both.
class PageScrollRect : public ScrollRect {
  public:
    explicit PageScrollRect(UIScrollView* pages) : pages_(pages) {}
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  private:
    UIScrollView* pages_;
    bool forwarding_ = false;
};

// A scroll rect that adds nothing to the toolkit's drag handling.
class GUIScrollRect : public ScrollRect {};

}  // namespace wl
