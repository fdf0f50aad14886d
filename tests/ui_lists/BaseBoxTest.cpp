/*
 * Binds lists of records to a pool of row views and checks which view shows which record.
 * setDataSource lets views keep the records they already show, gives idle views to the rest,
 * clones the template when the pool has none left, hides what remains and runs the layout on the
 * holder. Items is the pool; Item maps a record to its current view. A row's Index is its place in
 * the source, so it can differ from its pool position.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "ui/lists/BaseBox.h"
#include "ui/lists/UIGrid.h"
#include "ui/lists/UiListsTypes.h"

using namespace OrbitEngine::UI;

namespace {

struct Reward {
  std::string name;
  int quantity = 0;
};
using RewardPtr = std::shared_ptr<Reward>;

struct RewardRow : BaseItem<Reward> {
  std::string label;
  int binds = 0;
  void setData(std::shared_ptr<Reward> d) override {
    // The base stores the record that Data() returns. The label is a copy made at bind time, so
    // later changes to the record need another bind.
    BaseItem::setData(d);
    ++binds;
    label = d ? d->name + " x" + std::to_string(d->quantity) : "(none)";
  }
};

struct RewardBox : BaseBox<RewardRow, Reward> {
  std::vector<int> newItems;  // Index of each view given the new-item hook
  void showNewItem(RewardRow& row) override { newItems.push_back(row.Index); }
};

struct BaseBoxTest : ::testing::Test {
  engine::Engine engine;
  engine::GameObject* holder = nullptr;
  RewardBox* box = nullptr;

  BaseBoxTest() {
    engine.types().component<RewardRow>("RewardRow");
    registerUiListsTypes(engine.types());
    auto& s = *engine.scenes().activeScene();
    holder = &s.createObject("Rows");
    box = &s.createObject("Box").addComponent<RewardBox>();
    box->attachMent = holder->ref();
    box->itemTemplate = engine::parseTemplate(
        "Row", "row.json", R"({"object": {"name": "Row", "components": [{"type": "RewardRow"}]}})");
  }
  static std::vector<RewardPtr> make(std::initializer_list<const char*> names) {
    std::vector<RewardPtr> out;
    // Each call makes new records, and rows are matched by pointer, so two calls with the same
    // names give unrelated records. A null name yields a null record.
    for (auto* n : names) out.push_back(n ? std::make_shared<Reward>(Reward{n, 1}) : nullptr);
    return out;
  }
  RewardRow& view(size_t i) { return *box->Items().at(i).get(); }
  std::vector<std::string> shownLabels() {
    std::vector<std::pair<int, std::string>> rows;
    for (auto* v : box->GetItemsActive()) rows.emplace_back(v->Index, v->label);
    // Sorted by Index so the labels read in row order, whatever order the active views come in.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> out;
    for (auto& [i, l] : rows) out.push_back(l);
    return out;
  }
};

TEST_F(BaseBoxTest, ViewsAreMadeOnlyWhenThePoolIsFull) {
  auto five = make({"a", "b", "c", "d", "e"});
  box->setDataSource(five);
  ASSERT_EQ(box->Items().size(), 5u);
  EXPECT_EQ(holder->transform().childCount(), 5u);
  EXPECT_EQ(shownLabels(), (std::vector<std::string>{"a x1", "b x1", "c x1", "d x1", "e x1"}));
  EXPECT_EQ(box->Item.size(), 5u);
  EXPECT_EQ(box->Item.at(five[3]).get(), &view(3));
  EXPECT_EQ(box->newItems, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(BaseBoxTest, FewerRecordsRebindThePoolAndHideTheRest) {
  auto five = make({"a", "b", "c", "d", "e"});
  box->setDataSource(five);
  struct Case {
    const char* what;
    std::vector<RewardPtr> source;
    std::vector<size_t> viewOfRow;  // pool position of the view showing row i
  };
  auto fresh = make({"x", "y", "z"});
  // The cases run in turn on one box. In the first, five[2] and five[0] keep views 2 and 0, so the
  // fresh record gets view 1, the first idle one.
  const Case cases[] = {
      // Records still in the source keep their views, wherever they moved to.
      {"kept records", {five[2], fresh[0], five[0]}, {2, 1, 0}},
      // New records take the idle views in pool order.
      {"new records", make({"p", "q", "r"}), {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box->setDataSource(c.source);
    EXPECT_EQ(box->Items().size(), 5u);  // nothing made, nothing destroyed
    EXPECT_EQ(box->GetItemsActive().size(), 3u);
    for (size_t i = 0; i < c.source.size(); ++i) {
      RewardRow& v = view(c.viewOfRow[i]);
      EXPECT_EQ(v.Data(), c.source[i]);
      EXPECT_EQ(v.Index, int(i));
      EXPECT_TRUE(v.gameObject().activeSelf());
      EXPECT_EQ(box->Item.at(c.source[i]).get(), &v);
    }
    EXPECT_EQ(box->Item.size(), 3u);
  }
  // Left-over views stay hidden.
  EXPECT_FALSE(view(3).gameObject().activeSelf());
  EXPECT_FALSE(view(4).gameObject().activeSelf());
}

TEST_F(BaseBoxTest, BindingTheSameListAgainRefreshesRowsInPlace) {
  auto list = make({"gold", "key"});
  box->setDataSource(list);
  // The record changes but its pointer does not, so the row keeps its view; setData still runs
  // again, and that is what updates the label.
  list[1]->quantity = 3;
  box->setDataSource(list);
  EXPECT_EQ(box->Items().size(), 2u);
  EXPECT_EQ(view(1).label, "key x3");
  EXPECT_EQ(view(1).binds, 2);
  EXPECT_EQ(box->newItems, (std::vector<int>{0, 1}));  // no view was new the second time
}

TEST_F(BaseBoxTest, ANullRecordStillTakesAView) {
  auto list = make({"a", nullptr, "b"});
  box->setDataSource(list);
  ASSERT_EQ(box->Items().size(), 3u);
  EXPECT_EQ(view(1).Data(), nullptr);
  EXPECT_EQ(view(1).label, "(none)");
  EXPECT_EQ(view(1).Index, 1);
  EXPECT_TRUE(view(1).gameObject().activeSelf());
  EXPECT_EQ(box->Item.size(), 2u);
  EXPECT_EQ(shownLabels(), (std::vector<std::string>{"a x1", "(none)", "b x1"}));
}

TEST_F(BaseBoxTest, ViewsReturningFromIdleGetTheNewItemHook) {
  auto list = make({"a", "b", "c"});
  box->setDataSource(list);
  box->newItems.clear();
  box->setDataSource({list[0]});  // b and c go idle
  EXPECT_TRUE(box->newItems.empty());
  // Record a stayed on its view and gets no hook. Rows 2 and 1 are met in that order in the first
  // pass and as 1, 2 in the second, which gives 2, 1, 1, 2.
  box->setDataSource(list);  // c returns to its old view, b to its own
  // A returning view is Dirty: it gets the hook when it is looked up in both passes.
  EXPECT_EQ(box->newItems, (std::vector<int>{2, 1, 1, 2}));
  EXPECT_EQ(box->Items().size(), 3u);
}

TEST_F(BaseBoxTest, RowsForwardTheirEventSlotsToTheBoxLists) {
  std::vector<std::string> log;
  box->onDataAction->resize(2);
  (*box->onDataAction)[0].addListener(
      [&](const RewardPtr& r) { log.push_back("data0 " + r->name); });
  (*box->onDataAction)[1].addListener(
      [&](const RewardPtr& r) { log.push_back("data1 " + r->name); });
  box->onItemClick->resize(1);
  (*box->onItemClick)[0].addListener(
      [&](BaseItem<Reward>& row) { log.push_back("item0 " + std::to_string(row.Index)); });
  box->setDataSource(make({"a", "b"}));
  // Listeners added after binding are seen too: the rows share the box's lists.
  (*box->onItemClick)[0].addListener([&](BaseItem<Reward>&) { log.push_back("late"); });

  // executeFirst uses slot 0 of both lists, data listeners before item listeners. executeSecond
  // uses slot 1, which only onDataAction has, so row a logs a single entry.
  view(1).executeFirst();
  view(0).executeSecond();
  view(0).executeIndex(2);  // beyond both lists: nothing
  view(0).executeIndex(-1);
  EXPECT_EQ(log, (std::vector<std::string>{"data0 b", "item0 1", "late", "data1 a"}));
}

TEST_F(BaseBoxTest, TheLayoutOnTheHolderRunsAfterBinding) {
  auto& grid = holder->addComponent<UIGrid>();
  grid.col = 2;
  grid.cellSize = {100, 50};
  box->setDataSource(make({"a", "b", "c"}));
  // The test never calls Reposition itself, so these positions come from setDataSource. Two
  // columns of 100 put the full row at -50 and 50, and the lone third cell is centred at 0, one
  // cell height of 50 lower.
  EXPECT_EQ(view(0).transform().localPosition(), glm::vec3(-50, 25, 0));
  EXPECT_EQ(view(1).transform().localPosition(), glm::vec3(50, 25, 0));
  EXPECT_EQ(view(2).transform().localPosition(), glm::vec3(0, -25, 0));
}

TEST_F(BaseBoxTest, ThePoolNeverShrinks) {
  box->setDataSource(make({"a", "b"}));
  box->setDataSource(make({"c", "d", "e", "f"}));
  box->setDataSource(make({"g"}));
  box->setDataSource({});
  // The pool stays at its largest size, the 4 rows of the second list; an empty list hides them
  // all.
  EXPECT_EQ(box->Items().size(), 4u);
  EXPECT_TRUE(box->GetItemsActive().empty());
  EXPECT_TRUE(box->Item.empty());
}

TEST_F(BaseBoxTest, MissingTemplatesAndDestroyedViewsAreSurvived) {
  box->setDataSource(make({"a", "b"}));
  // The next binding has one live view for two records and makes one replacement, so the pool is
  // back at 2, not 3.
  engine.destroyImmediate(view(0).gameObject());  // e.g. torn down with another scene
  box->setDataSource(make({"c", "d"}));
  EXPECT_EQ(box->Items().size(), 2u);

  box->itemTemplate.reset();
  box->setDataSource(make({"e", "f", "g"}));  // the third row cannot be made
  // Two of the three records get the two live views; the third is left without one and out of the
  // map.
  EXPECT_EQ(box->Items().size(), 2u);
  EXPECT_EQ(box->Item.size(), 2u);

  box->itemTemplate = engine::parseTemplate("Bare", "bare.json", R"({"object": {"name": "Bare"}})");
  box->setDataSource(make({"e", "f", "g"}));
  EXPECT_EQ(box->Items().size(), 2u);
  EXPECT_EQ(holder->transform().childCount(), 2u);  // the clone without a row view is gone
}

}  // namespace
