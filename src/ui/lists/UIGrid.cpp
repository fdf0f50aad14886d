/*
 * Lays out child objects in rows of `col` cells. Reposition collects the children through
 * GetChildList, which filters and sorts them, picks a cell size from their count, then writes each
 * local position. The size and column queries build the same list afresh on each call, so they
 * follow the current children.
 */
#include "ui/lists/UIGrid.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace OrbitEngine::UI {

void UIGrid::reflect(engine::FieldIO& io) {
  engine::field(io, "cellSize", cellSize);
  engine::field(io, "variantCellSize", variantCellSize);
  engine::field(io, "col", col);
  engine::field(io, "hideInactive", hideInactive);
  engine::field(io, "sorting", sorting);
  engine::field(io, "pivot", pivot);
  engine::field(io, "alignment", alignment);
}

namespace {
// Ranks punctuation before digits before letters, so "_a" sorts before "1a" and "1a" before "a".
int charClass(unsigned char c) {
  if (std::isdigit(c)) return 1;
  if (std::isalpha(c)) return 2;
  if (c >= 0x80) return 3;  // beyond ASCII: after everything else, by byte
  return 0;
}
}  // namespace

int compareNamesForDisplay(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The cctype functions are undefined for negative char values, hence unsigned.
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    const int ka = charClass(ca), kb = charClass(cb);
    if (ka != kb) return ka < kb ? -1 : 1;
    const int la = std::tolower(ca), lb = std::tolower(cb);
    if (la != lb) return la < lb ? -1 : 1;
  }
  // A prefix goes first: "key" before "key_on".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal but for case: the first lower-case letter goes first.
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  return 0;
}

int UIGrid::SortByName(engine::Transform& a, engine::Transform& b) {
  return compareNamesForDisplay(a.gameObject().name(), b.gameObject().name());
}

int UIGrid::SortHorizontal(engine::Transform& a, engine::Transform& b) {
  const float x = a.localPosition().x, y = b.localPosition().x;
  return x < y ? -1 : (y < x ? 1 : 0);
}

int UIGrid::SortVertical(engine::Transform& a, engine::Transform& b) {
  // The operands are swapped so that higher y comes first: a child at 0 precedes one at -50.
  const float x = b.localPosition().y, y = a.localPosition().y;
  return x < y ? -1 : (y < x ? 1 : 0);
}

std::vector<engine::Transform*> UIGrid::GetChildList() {
  std::vector<engine::Transform*> list;
  for (auto& child : transform().children()) {
    if (child->isDestroyed()) continue;
    if (hideInactive && !child->activeSelf()) continue;
    list.push_back(&child->transform());
  }
  auto by = [&list](const Comparison& cmp) {
    // Stable, so children that compare equal keep their child order.
    std::stable_sort(list.begin(), list.end(), [&cmp](engine::Transform* a, engine::Transform* b) {
      return cmp(*a, *b) < 0;
    });
  };
  switch (sorting) {
    case Sorting::None:
      break;
    case Sorting::Alphabetic:
      by(SortByName);
      break;
    case Sorting::Horizontal:
      by(SortHorizontal);
      break;
    case Sorting::Vertical:
      by(SortVertical);
      break;
    case Sorting::Custom:
      if (onCustomSort)
        by(onCustomSort);
      else
        Sort(list);
      break;
  }
  return list;
}

int UIGrid::CurrentCol() {
  if (col < 1) return 0;
  return int(GetChildList().size()) % col;
}

glm::vec2 UIGrid::cellSizeFor(int count) const {
  if (col < 1) return cellSize;
  // The number of children in an incomplete last row, or 0 when all rows are full. With 7 children
  // and 3 columns it is 1, and the first entry whose col is 1 sets the width of every cell in the
  // grid.
  const int r = count % col;
  for (const auto& v : variantCellSize)
    if (v.col == r) return {v.size, cellSize.y};
  return cellSize;
}

glm::vec2 UIGrid::CellSize() { return cellSizeFor(int(GetChildList().size())); }

void UIGrid::Reposition() {
  if (col < 1) {
    spdlog::warn("UIGrid on \"{}\": col is {}, a grid needs at least one column", name(), col);
    return;
  }
  // One pass over the children: the count, the cell size and the order all come from it.
  const auto list = GetChildList();
  const int n = int(list.size());
  if (n == 0) return;
  const glm::vec2 cell = cellSizeFor(n);
  const float w = cell.x, h = cell.y;
  const int c = col;
  const int used = std::min(n, c);
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (n + c - 1) / c;
  for (int i = 0; i < n; ++i) {
    const int ci = i % c, ri = i / c;
    // Only an incomplete last row matches. With 6 children in 3 columns n / c is 2, but the last
    // row index is 1, so every row counts as full.
    const int inRow = ri == n / c ? n % c : c;
    // Alignment shifts a short row within the grid's width, then the pivot shifts the whole grid.
    // For 7 children, 3 columns, width 100 and both at 0.5, the lone last child gets 0 + 100 - 100
    // = 0, centred under a row at -100, 0 and 100.
    const float x = float(ci) * w + alignment.x * (w * float(used - 1) - w * float(inRow - 1)) -
                    pivot.x * w * float(used - 1);
    // Rows go downward. With 3 rows of height 50, pivot.y 1 gives 0, -50, -100 and pivot.y 0.5
    // gives 50, 0, -50.
    const float y = -float(ri) * h + (1.f - pivot.y) * h * float(rows - 1);
    list[size_t(i)]->setLocalPosition({x, y, 0.f});
  }
}

}  // namespace OrbitEngine::UI
