#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "ui/lists/ILayoutGroup.h"
#include "ui/lists/Sorting.h"
#include "ui/lists/VariantSizeWithQuantity.h"

namespace engine {
class Transform;
}

namespace OrbitEngine::UI {

// Lays its direct children out in rows of `col` cells, rows running downwards, around the
// grid's origin as placed by `pivot`; a short last row is shifted by alignment.x of the free
// width (0.5 centres it). Children's local positions are set; z becomes 0.
class UIGrid : public engine::Component, public ILayoutGroup {
 public:
  using Comparison = std::function<int(engine::Transform& a, engine::Transform& b)>;

  glm::vec2 cellSize{100.f, 100.f};
  std::vector<VariantSizeWithQuantity> variantCellSize;
  int col = 1;  // at least 1; a grid of 0 columns lays nothing out
  bool hideInactive = false;
  Sorting sorting = Sorting::None;
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 alignment{0.5f, 0.5f};  // only x is used
  Comparison onCustomSort;

  void reflect(engine::FieldIO& io) override;

  void Reposition() override;
  // The children to lay out: sibling order, inactive ones skipped with hideInactive, sorted.
  std::vector<engine::Transform*> GetChildList();
  // Children in the last row when it is short (0 when every row is full).
  int CurrentCol();
  glm::vec2 CellSize();

  // Three-way comparisons: negative when a goes first.
  static int SortByName(engine::Transform& a, engine::Transform& b);
  static int SortHorizontal(engine::Transform& a, engine::Transform& b);
  static int SortVertical(engine::Transform& a, engine::Transform& b);  // higher first

 protected:
  // The Custom order when there is no onCustomSort; keeps the order by default.
  virtual void Sort(std::vector<engine::Transform*>& list) {}

 private:
  glm::vec2 cellSizeFor(int count) const;
};

// Name comparison as players read it: letters by alphabet regardless of case (lower case first
// between equals), punctuation before digits before letters.
int compareNamesForDisplay(std::string_view a, std::string_view b);

}  // namespace OrbitEngine::UI
