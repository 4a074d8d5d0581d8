/*
 * Shows a long list through a small pool of row nodes, each bound to one item index or to -1 when
 * free. Rebind does the work: it turns the scroll position into a range of indices, grows the pool
 * to fit, frees rows outside the range and gives them the missing indices. Setup and SetItemCount
 * fix the content's geometry first, since that range is derived from it. Surplus rows are
 * deactivated, not destroyed.
 */
#include "engine/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ScrollRect.h"

namespace wl {

void RecyclingList::Setup(ScrollRect* scroll, Template make, Bind bind, float itemHeight, float spacing) {
    scroll_ = scroll;
    make_ = std::move(make);
    bind_ = std::move(bind);
    // A height of at least 1 keeps the stride, which is used as a divisor, above zero.
    itemHeight_ = std::max(1.0f, itemHeight);
    spacing_ = std::max(0.0f, spacing);
    if (Node* content = scroll_ ? scroll_->content() : nullptr) {
        content->SetAnchors({0, 1}, {1, 1});
        // Anchors and pivot at the top make the anchored y the distance scrolled down, 0 being the
        // top.
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
    }
    SetItemCount(count_);
}

void RecyclingList::SetItemCount(int count) {
    count_ = std::max(0, count);
    if (Node* content = scroll_ ? scroll_->content() : nullptr) {
        // Spacing lies only between rows: 10 rows of 100 with spacing 10 give 1000 + 90 = 1090.
        float h = count_ > 0 ? count_ * itemHeight_ + (count_ - 1) * spacing_ : 0;
        content->SetSizeDelta({0, h});
        // A shorter list must not stay scrolled past its new end.
        float hidden = std::max(0.0f, h - scroll_->viewport()->size().y);
        Vec2 p = content->anchoredPosition();
        if (p.y > hidden || p.y < 0) {
            content->SetAnchoredPosition({p.x, std::clamp(p.y, 0.0f, hidden)});
            scroll_->StopMovement();
        }
    }
    // Forced, because the same index may now stand for other data.
    Rebind(true);
}

void RecyclingList::Refresh() {
    Rebind(true);
}

int RecyclingList::firstVisibleIndex() {
    Node* content = scroll_ ? scroll_->content() : nullptr;
    if (!content || !content->parent()) return 0;
    Node* view = scroll_->viewport();
    // How far the content's top edge has moved above the view's top edge.
    float contentTop = content->parent()->WorldToLocal(content->LocalToWorld({0, content->rect().yMax()})).y;
    float viewTop = content->parent()->WorldToLocal(view->LocalToWorld({0, view->rect().yMax()})).y;
    float scrolled = std::max(0.0f, contentTop - viewTop);
    // With a stride of 110, 250 scrolled gives 2.27, so item 2 is the first one partly in view.
    int first = static_cast<int>(std::floor(scrolled / (itemHeight_ + spacing_)));
    return std::clamp(first, 0, std::max(0, count_ - 1));
}

int RecyclingList::boundRowCount() const {
    int n = 0;
    for (auto& r : rows_) n += r.index >= 0 ? 1 : 0;
    return n;
}

Node* RecyclingList::RowForIndex(int index) const {
    for (auto& r : rows_)
        if (r.index == index) return r.node;
    return nullptr;
}

void RecyclingList::ScrollToIndex(int index) {
    if (!scroll_ || !scroll_->content()) return;
    float viewH = scroll_->viewport()->size().y;
    float contentH = scroll_->content()->size().y;
    float hidden = contentH - viewH;
    if (hidden <= 0) return;
    float offset = std::clamp(static_cast<float>(index) * (itemHeight_ + spacing_), 0.0f, hidden);
    // Normalized position 1 is the top and 0 the bottom. With stride 110, content 1090 and view
    // 490, 600 is hidden: index 3 gives 1 - 330 / 600 = 0.45, while index 9 is clamped to the end
    // and gives 0.
    scroll_->SetVerticalNormalizedPosition(1 - offset / hidden);
    // Bound at once, so RowForIndex can find the row without waiting for LateUpdate.
    Rebind(false);
}

void RecyclingList::LateUpdate(float) {
    Rebind(false);
}

void RecyclingList::Rebind(bool force) {
    Node* content = scroll_ ? scroll_->content() : nullptr;
    if (!content || !make_) return;
    float stride = itemHeight_ + spacing_;
    int first = firstVisibleIndex();
    // The extra row covers a view that cuts through a row at both ends: 490 / 110 rounds up to 5,
    // plus 1 makes 6.
    int visible = static_cast<int>(std::ceil(scroll_->viewport()->size().y / stride)) + 1;
    int last = std::min(count_, first + visible);  // exclusive
    int needed = std::max(0, last - first);
    while (static_cast<int>(rows_.size()) < needed) {
        Node* row = make_(content);
        if (!row) return;
        rows_.push_back({row, -1});
    }
    // Rows already showing a wanted index keep it; the others take the missing indices.
    std::vector<bool> have(needed, false);
    // If the range moves from 2..7 to 3..8, only the row that held 2 is freed, and it is then
    // bound to 8. A forced pass frees them all, so each wanted index is bound again.
    for (auto& r : rows_) {
        if (r.index >= first && r.index < last && !force)
            have[r.index - first] = true;
        else
            r.index = -1;
    }
    int next = 0;
    for (auto& r : rows_) {
        if (r.index >= 0) continue;
        while (next < needed && have[next]) ++next;
        if (next >= needed) {
            r.node->SetActive(false);
            continue;
        }
        have[next] = true;
        r.index = first + next;
        r.node->SetActive(true);
        r.node->SetAnchors({0, 1}, {1, 1});
        r.node->SetPivot({0.5f, 1});
        r.node->SetSizeDelta({0, itemHeight_});
        r.node->SetAnchoredPosition({0, -static_cast<float>(r.index) * stride});
        // Runs last, so the callback gets a row that is active, sized and in place.
        if (bind_) bind_(r.node, r.index);
    }
}

}  // namespace wl
