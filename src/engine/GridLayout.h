#pragma once
// Places the active children in a grid of fixed cells, row by row from the top-left corner
// (columns by constraint or as many as fit), aligned within the padded rect.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TextLayout.h"

namespace wl {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout : public Component {
  public:
    void SetCellSize(Vec2 size) { cell_ = size; }
    Vec2 cellSize() const { return cell_; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    void SetConstraint(GridConstraint c, int count = 1) { constraint_ = c, count_ = count < 1 ? 1 : count; }
    void SetPadding(float left, float right, float top, float bottom) { pad_ = {left, right, top, bottom}; }
    void SetChildAlignment(TextAnchor a) { alignment_ = a; }
    Vec2 preferredSize();  // of all active children with padding
    void ApplyLayout() override;

  protected:
    bool wantsLayout() const override { return true; }

  private:
    void Grid(int n, int& cols, int& rows);
    Vec2 cell_{100, 100}, spacing_{0, 0};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int count_ = 1;
    struct {
        float left, right, top, bottom;
    } pad_{0, 0, 0, 0};
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace wl
