#pragma once
// A vertical list of many same-height rows inside a ScrollRect that keeps only the visible rows
// (plus one) alive: rows are built by the template function and re-bound to item indices as the
// list scrolls. Item 0 is at the top.
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace wl {

class ScrollRect;

class RecyclingList : public Component {
  public:
    using Template = std::function<Node*(Node* parent)>;
    using Bind = std::function<void(Node* row, int index)>;

    // The list fills the scroll rect's content (its height is set here).
    void Setup(ScrollRect* scroll, Template make, Bind bind, float itemHeight, float spacing = 0);
    void SetItemCount(int count);  // rebinds everything
    int itemCount() const { return count_; }
    void Refresh();                 // rebinds the visible rows
    void ScrollToIndex(int index);  // puts the item at the top (as far as the list allows)
    int firstVisibleIndex();
    int boundRowCount() const;
    Node* RowForIndex(int index) const;  // nullptr when not bound

  protected:
    void LateUpdate(float dt) override;

  private:
    void Rebind(bool force);
    ScrollRect* scroll_ = nullptr;
    Template make_;
    Bind bind_;
    float itemHeight_ = 100, spacing_ = 0;
    int count_ = 0;
    struct Row {
        Node* node;
        int index;
    };
    std::vector<Row> rows_;
};

}  // namespace wl
