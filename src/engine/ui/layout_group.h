#pragma once
// LayoutGroup: places its active children in a column, a row or a grid, with padding and
// spacing, and can grow its own rect to fit them (the content of a scroll view). Children keep
// their own sizes (a Column can stretch their width, a Row their height). It runs in the
// canvas's layout pass each frame; Rebuild() places the children at once (after filling a list,
// before reading its size).
#include "engine/core/component.h"
#include "engine/ui/kinds.h"
#include "engine/math/math.h"

namespace engine::ui {

class LayoutGroup final : public Component {
 public:
  LayoutGroup() { AddKindBits(kLayoutKind); }
  enum class Kind { Column, Row, Grid };

  Kind GetKind() const { return kind_; }
  void SetKind(Kind k) { kind_ = k; }
  /// Design units between neighbours (x between columns, y between rows).
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) { spacing_ = s; }
  void SetSpacing(float s) { spacing_ = Vector2(s); }
  /// Left, right, top, bottom.
  void SetPadding(float left, float right, float top, float bottom);
  /// Grid cells' size.
  Vector2 CellSize() const { return cell_; }
  void SetCellSize(Vector2 c) { cell_ = c; }
  /// Column: children as wide as the group (less padding); Row: as tall.
  void SetStretchChildren(bool v) { stretch_ = v; }
  /// Grow the group's own rect along the layout direction to fit the children.
  void SetFitContent(bool v) { fit_ = v; }
  /// Children centred across the layout direction (otherwise at the start: left or top).
  void SetCenterChildren(bool v) { center_ = v; }

  void Rebuild();

 private:
  Kind kind_ = Kind::Column;
  Vector2 spacing_{0};
  float padLeft_ = 0, padRight_ = 0, padTop_ = 0, padBottom_ = 0;
  Vector2 cell_{100};
  bool stretch_ = false;
  bool fit_ = false;
  bool center_ = true;
};

}  // namespace engine::ui
