/*
 * Lays child objects out in a grid and compares their local positions with worked values.
 * Reposition takes the child list, filtered and sorted, and splits it into rows of col cells that
 * run downwards. CellSize() may swap the width for a variant chosen by CurrentCol(), pivot places
 * the grid around its origin, and alignment shifts a short last row. Tests that change these
 * fields call Reposition again to apply them.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "ui/lists/UIGrid.h"
#include "ui/lists/UiListsTypes.h"

using namespace OrbitEngine::UI;

namespace {

struct UIGridTest : ::testing::Test {
  engine::Engine engine;
  engine::GameObject* gridObject = nullptr;
  UIGrid* grid = nullptr;
  UIGridTest() {
    gridObject = &engine.scenes().activeScene()->createObject("Grid");
    grid = &gridObject->addComponent<UIGrid>();
    grid->cellSize = {100, 80};
  }
  std::vector<engine::GameObject*> children(int n) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(&engine.scenes().activeScene()->createObject("Cell" + std::to_string(i),
                                                                 &gridObject->transform()));
    return out;
  }
  static glm::vec2 at(engine::GameObject* g) { return glm::vec2(g->transform().localPosition()); }
  std::vector<std::string> order() {
    std::vector<std::string> out;
    for (auto* t : grid->GetChildList()) out.push_back(t->gameObject().name());
    return out;
  }
};

TEST_F(UIGridTest, AShortRowOfTwoInThreeColumnsIsCentred) {
  auto cells = children(2);
  grid->col = 3;
  grid->Reposition();
  EXPECT_EQ(at(cells[0]), glm::vec2(-50, 0));
  EXPECT_EQ(at(cells[1]), glm::vec2(50, 0));
  // CurrentCol() is the number of cells in the short row: 2 children over 3 columns give 2, while
  // 6 give 0 because both rows are full. A variant is looked up by this number.
  EXPECT_EQ(grid->CurrentCol(), 2);
  grid->variantCellSize = {{1, 500.f}, {2, 300.f}, {2, 999.f}};  // the first match wins
  EXPECT_EQ(grid->CellSize(), glm::vec2(300, 80));
  grid->Reposition();
  // The variant replaces the width alone: cells 300 apart put the pair at -150 and 150, and the
  // height stays 80.
  EXPECT_EQ(at(cells[0]), glm::vec2(-150, 0));
  EXPECT_EQ(at(cells[1]), glm::vec2(150, 0));
}

TEST_F(UIGridTest, FullRowsRunDownwardsAndTakeTheVariantForZero) {
  auto cells = children(6);
  grid->col = 3;
  EXPECT_EQ(grid->CurrentCol(), 0);
  grid->variantCellSize = {{0, 120.f}};
  EXPECT_EQ(grid->CellSize(), glm::vec2(120, 80));
  cells[0]->transform().setLocalPosition({7, 7, 7});
  grid->Reposition();
  const glm::vec2 expected[] = {{-120, 40}, {0, 40}, {120, 40}, {-120, -40}, {0, -40}, {120, -40}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(at(cells[size_t(i)]), expected[i]) << i;
  EXPECT_EQ(cells[0]->transform().localPosition().z, 0.f);
}

TEST_F(UIGridTest, PivotAndAlignmentPlaceTheGridAndItsShortRow) {
  struct Case {
    glm::vec2 pivot, alignment;
    glm::vec2 first, last;  // 4 cells in 3 columns: the last is alone in row 2
  };
  // Pivot and alignment act as fractions of the span between cell centres, here 2 * 100 across and
  // 1 * 80 down. In the last case pivot (1, 0) puts the first cell at (-200, 80); the lone cell
  // has 200 of free width, and alignment 0.5 moves it by 100 to (-100, 0).
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 40}, {0, -40}},
      {{0.5f, 0.5f}, {0.f, 0.5f}, {-100, 40}, {-100, -40}},
      {{0.5f, 0.5f}, {1.f, 0.5f}, {-100, 40}, {100, -40}},
      {{0.f, 1.f}, {0.f, 0.5f}, {0, 0}, {0, -80}},
      {{1.f, 0.f}, {0.5f, 0.5f}, {-200, 80}, {-100, 0}},
  };
  auto cells = children(4);
  grid->col = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.pivot.x << "," << c.pivot.y << " align " << c.alignment.x);
    grid->pivot = c.pivot;
    grid->alignment = c.alignment;
    grid->Reposition();
    EXPECT_EQ(at(cells.front()), c.first);
    EXPECT_EQ(at(cells.back()), c.last);
  }
}

TEST_F(UIGridTest, ChildListFiltersAndSorts) {
  auto cells = children(4);
  cells[0]->setName("b");
  cells[1]->setName("A");
  cells[2]->setName("a");
  cells[3]->setName("C");
  // Horizontal sorts by rising x (-10, 0, 20, 30) and vertical by falling y (4, 3, 2, 1), top
  // first, so with these values both give A, C, a, b.
  const float xs[] = {30, -10, 20, 0}, ys[] = {1, 4, 2, 3};
  for (int i = 0; i < 4; ++i) cells[size_t(i)]->transform().setLocalPosition({xs[i], ys[i], 0});

  struct Case {
    Sorting sorting;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {Sorting::None, {"b", "A", "a", "C"}},
      {Sorting::Alphabetic, {"a", "A", "b", "C"}},
      {Sorting::Horizontal, {"A", "C", "a", "b"}},
      {Sorting::Vertical, {"A", "C", "a", "b"}},
  };
  for (const auto& c : cases) {
    grid->sorting = c.sorting;
    EXPECT_EQ(order(), c.order) << int(c.sorting);
  }

  grid->sorting = Sorting::Custom;
  EXPECT_EQ(order(), (std::vector<std::string>{"b", "A", "a", "C"}));  // no comparison: as they are
  grid->onCustomSort = [](engine::Transform& a, engine::Transform& b) {
    return UIGrid::SortByName(b, a);  // reverse names
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"C", "b", "A", "a"}));

  cells[1]->setActive(false);
  EXPECT_EQ(order().size(), 4u);
  grid->hideInactive = true;
  EXPECT_EQ(order(), (std::vector<std::string>{"C", "b", "a"}));
}

TEST_F(UIGridTest, SubclassesSortTheCustomCase) {
  // With Sorting::Custom and no onCustomSort set, the list goes to the virtual Sort, so a subclass
  // can order it.
  struct Reversed : UIGrid {
    void Sort(std::vector<engine::Transform*>& list) override {
      std::reverse(list.begin(), list.end());
    }
  };
  auto& g = engine.scenes().activeScene()->createObject("Other").addComponent<Reversed>();
  for (const char* n : {"x", "y", "z"})
    engine.scenes().activeScene()->createObject(n, &g.transform());
  g.sorting = Sorting::Custom;
  std::vector<std::string> names;
  for (auto* t : g.GetChildList()) names.push_back(t->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"z", "y", "x"}));
}

TEST_F(UIGridTest, EmptyGridsAndGridsWithoutColumnsLeaveChildrenAlone) {
  grid->Reposition();  // no children: nothing to do
  auto cells = children(2);
  cells[1]->transform().setLocalPosition({5, 6, 7});
  // Without columns no cell can be given a row. Reposition leaves even z at 7, which a real layout
  // would have set to 0.
  grid->col = 0;
  grid->Reposition();
  EXPECT_EQ(cells[1]->transform().localPosition(), glm::vec3(5, 6, 7));
  EXPECT_EQ(grid->CurrentCol(), 0);
}

TEST_F(UIGridTest, NamesCompareAsPlayersReadThem) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Case is ignored at first and then breaks ties, lower case ahead. Digits compare one by one, so
  // item10 comes before item2 as 1 is less than 2. Underscore precedes digits, digits precede
  // letters, and a prefix precedes the longer name.
  const Case cases[] = {
      {"apple", "Banana", -1}, {"a", "A", -1}, {"A", "a", 1},  {"item10", "item2", -1},
      {"_x", "1x", -1},        {"9", "a", -1}, {"ab", "a", 1}, {"same", "same", 0},
  };
  for (const auto& c : cases) {
    const int r = compareNamesForDisplay(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST_F(UIGridTest, GridsReadFromContent) {
  // The template names UIGrid as text, so the type has to be registered before the template is
  // used. Adding the component by its C++ type, as the fixture does, works without this.
  registerUiListsTypes(engine.types());
  auto t = engine::parseTemplate("Rewards", "rewards.json",
                                 R"({"object": {"name": "Rewards", "components": [
      {"type": "UIGrid", "cellSize": [200, 150], "col": 3, "sorting": "Alphabetic", "hideInactive": true,
       "variantCellSize": [{"col": 2, "size": 300}], "pivot": [0.5, 1], "alignment": [0, 0.5]}]}})");
  auto& obj = engine::instantiate(*t);
  auto* g = obj.getComponent<UIGrid>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->col, 3);
  EXPECT_EQ(g->sorting, Sorting::Alphabetic);
  EXPECT_TRUE(g->hideInactive);
  ASSERT_EQ(g->variantCellSize.size(), 1u);
  EXPECT_EQ(g->variantCellSize[0].col, 2);
  EXPECT_FLOAT_EQ(g->variantCellSize[0].size, 300.f);
  EXPECT_EQ(g->pivot, glm::vec2(0.5f, 1.f));
}

}  // namespace
