/*
 * Sizes and positions children in equal cells. Grid turns a child count into columns and rows for
 * both preferredSize and ApplyLayout. ApplyLayout overwrites the children's anchors, size and
 * position but respects their pivots. In flexible mode the column count depends on the node's
 * current width, so the width must be settled before the preferred height means anything.
 */
#include "engine/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"

namespace wl {

void GridLayout::Grid(int n, int& cols, int& rows) {
    if (n <= 0) {
        cols = rows = 0;
        return;
    }
    if (constraint_ == GridConstraint::FixedColumnCount) {
        // Fewer children than columns narrow the grid, so alignment works on the cells in use.
        // Rows round up: 10 children in 4 columns give (10 + 3) / 4 = 3. SetConstraint keeps
        // count_ at 1 or more, so the division holds.
        cols = std::min(count_, n);
        rows = (n + count_ - 1) / count_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = std::min(count_, n);
        cols = (n + count_ - 1) / count_;
    } else {
        float width = node()->rect().w - pad_.left - pad_.right;
        float stride = cell_.x + spacing_.x;
        // Zero-width cells would fit without end: then all go in one row.
        float fit =
            stride > 1e-3f ? std::floor((width + spacing_.x + 1e-3f) / stride) : static_cast<float>(n);
        // One spacing is added to the width because the last column has none after it: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. Limiting fit to n before the cast
        // keeps huge values out of the int, and one column remains even when none fits.
        cols = std::clamp(static_cast<int>(std::min(fit, static_cast<float>(n))), 1, n);
        rows = (n + cols - 1) / cols;
    }
}

Vec2 GridLayout::preferredSize() {
    int n = 0;
    for (int i = 0; i < node()->childCount(); ++i) n += node()->child(i)->activeSelf() ? 1 : 0;
    int cols, rows;
    Grid(n, cols, rows);
    // With no children the max keeps the missing gaps from counting as -1, leaving just the
    // padding.
    return {pad_.left + pad_.right + cols * cell_.x + std::max(0, cols - 1) * spacing_.x,
            pad_.top + pad_.bottom + rows * cell_.y + std::max(0, rows - 1) * spacing_.y};
}

void GridLayout::ApplyLayout() {
    std::vector<Node*> kids;
    for (int i = 0; i < node()->childCount(); ++i)
        if (Node* c = node()->child(i); c->activeSelf() && !c->destroyed()) kids.push_back(c);
    int cols, rows;
    Grid(static_cast<int>(kids.size()), cols, rows);
    if (cols == 0) return;
    Rect r = node()->rect();
    float gridW = cols * cell_.x + (cols - 1) * spacing_.x, gridH = rows * cell_.y + (rows - 1) * spacing_.y;
    float innerW = r.w - pad_.left - pad_.right, innerH = r.h - pad_.top - pad_.bottom;
    // The alignment value is read as a 3 by 3 table: 5 gives column 2 and row 1, so all the spare
    // width and half the spare height go before the grid. A grid larger than the inner rect makes
    // the spare space negative and spills out by the same shares.
    int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    float x0 = pad_.left + (innerW - gridW) * 0.5f * static_cast<float>(col);
    float y0 = pad_.top + (innerH - gridH) * 0.5f * static_cast<float>(row);  // down from the top edge
    for (std::size_t i = 0; i < kids.size(); ++i) {
        int cx, cy;
        if (constraint_ == GridConstraint::FixedRowCount) {
            // A fixed row count fills column by column: with 3 rows, child 4 lands in column 1,
            // row 1.
            cx = static_cast<int>(i) / rows;
            cy = static_cast<int>(i) % rows;
        } else {
            cx = static_cast<int>(i) % cols;
            cy = static_cast<int>(i) / cols;
        }
        Node* k = kids[i];
        // Anchored at the top-left corner; the child's pivot sits where its cell puts it.
        k->SetAnchors({0, 1}, {0, 1});
        k->SetSizeDelta(cell_);
        Vec2 p = k->pivot();
        // Rows count downwards while y grows upwards, hence the minus signs. With x0 = 0, cells of
        // 100, spacing 10 and a centred pivot, the second column's x is 110 + 50 = 160.
        k->SetAnchoredPosition({x0 + cx * (cell_.x + spacing_.x) + p.x * cell_.x,
                                -(y0 + cy * (cell_.y + spacing_.y)) - (1 - p.y) * cell_.y});
    }
}

}  // namespace wl
