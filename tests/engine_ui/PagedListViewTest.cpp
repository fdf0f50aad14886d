/*
 * Drives a paged list of three pages by swipes and by code, and checks page layout, binding,
 * snapping and the linked paginator dots. The view is 600 wide, so the content rests at -600 times
 * the current page. The fixture logs bound pages and page changes, which lets tests check that
 * nothing is reported twice. Snapping is animated, so positions are final only after settle().
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PagedListView.h"
#include "engine/ui/Paginator.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTypes.h"

using namespace engine::ui;
using uitest::kCentre;

namespace {

struct PagedListViewTest : uitest::UiFixture {
  PagedListView* view = nullptr;
  Paginator* dots = nullptr;
  std::vector<std::pair<std::string, int>> bound;
  std::vector<int> changes;

  PagedListViewTest() {
    // Comes first, because the page template names its components by type.
    registerUiTypes(engine.types());
    auto& v = element("Shop", nullptr, {0, 0}, {600, 400});
    v.addComponent<Image>();
    v.addComponent<RectMask>();
    view = &v.addComponent<PagedListView>();
    view->pageTemplate = engine::parseTemplate("Page", "page.json", R"({"object": {"name": "Page",
        "components": [{"type": "RectTransform"}, {"type": "Image", "colour": [0, 0, 1, 1]}]}})");
    dots = &element("Dots", nullptr, {0, -300}).addComponent<Paginator>();
    view->paginator = dots->ref<Paginator>();
    // Logs each page the view hands out for filling, with the name it was given.
    view->onBindPage = [this](engine::GameObject& page, int i) {
      bound.emplace_back(page.name(), i);
    };
    view->onPageChanged.addListener([this](int p) { changes.push_back(p); });
    // Comes last: the pages are made and bound in this call, so the template, paginator and
    // callback must already be set. The bindings logged here are what the first test reads.
    view->setPageCount(3);
  }
  float contentX() { return view->content->anchoredPosition().x; }
  // Half a second is enough for a snap to finish, as the swipe test confirms with isSnapping().
  void settle() { engine.run(0.5f); }
};

TEST_F(PagedListViewTest, PagesAreMadeBoundAndLaidOutSideBySide) {
  EXPECT_EQ(view->pageCount(), 3);
  EXPECT_EQ(bound, (std::vector<std::pair<std::string, int>>{
                       {"Page 0", 0}, {"Page 1", 1}, {"Page 2", 2}}));
  // The view covers x 240 to 840, and page 1 starts where page 0 ends: 840 to 1440.
  uitest::expectRect(view->page(1)->getComponent<RectTransform>()->designRect(), {840, 760},
                     {1440, 1160});
  ASSERT_EQ(dots->pageCount(), 3);
  EXPECT_EQ(dots->dot(0)->getComponent<Image>()->colour, dots->activeColour);
  EXPECT_EQ(dots->dot(1)->getComponent<Image>()->colour, dots->inactiveColour);

  // Fewer pages later: the spare one is kept, switched off.
  bound.clear();
  // The two remaining pages are bound again. The third stays a child of the content, so child(2)
  // is still a valid index.
  view->setPageCount(2);
  EXPECT_EQ(bound.size(), 2u);
  EXPECT_FALSE(view->content->transform().child(2).gameObject().activeSelf());
  EXPECT_FALSE(dots->dot(2)->activeSelf());
}

TEST_F(PagedListViewTest, SwipesTurnPagesAndSnap) {
  struct Step {
    float dragX;
    int page;
  };
  // Steps build on each other: each swipe starts from the page the previous one left. The long one
  // moves the content from 0 to -1300, nearest to page 2 at -1200, and the last has no further
  // page to go to.
  const Step steps[] = {
      {-200, 1},                       // past the threshold: next page
      {-50, 1},                        // too short: back where it was
      {60, 1},    {120, 0}, {200, 0},  // nothing before the first page
      {-1300, 2},                      // a long swipe goes to the page it ends on
      {-300, 2},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.dragX);
    drag(kCentre, kCentre + glm::vec2(s.dragX, 0), 6);
    // The page is decided on release, before the content has finished moving.
    EXPECT_EQ(view->currentPage(), s.page);
    settle();
    EXPECT_FALSE(view->isSnapping());
    EXPECT_NEAR(contentX(), -600.f * float(s.page), 1e-3f);
    EXPECT_EQ(dots->currentPage(), s.page);
  }
  // Seven swipes but three entries, since a swipe that ends on the same page is not reported.
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 2}));
}

TEST_F(PagedListViewTest, TheContentFollowsTheFingerAndEasesIntoPlace) {
  events->pointerDown(0, kCentre);
  events->pointerMove(0, kCentre + glm::vec2(-150, 0));
  events->processPending();
  // The content has moved the full 150 while the finger is still down, with no frame stepped.
  EXPECT_NEAR(contentX(), -150.f, 1e-3f);
  events->pointerUp(0, kCentre + glm::vec2(-150, 0));
  events->processPending();
  engine.step(0.1f);
  // Partway after 0.1 s: past the point of release but short of page 1, so the snap eases and does
  // not jump.
  EXPECT_LT(contentX(), -150.f);
  EXPECT_GT(contentX(), -600.f);
  settle();
  EXPECT_NEAR(contentX(), -600.f, 1e-3f);
}

TEST_F(PagedListViewTest, GoToPageFromCode) {
  // With true the move is immediate, so the position is checked without settling.
  view->goToPage(2, true);
  EXPECT_NEAR(contentX(), -1200.f, 1e-3f);
  // Beyond the last page: the view stays on page 2 and no change is reported.
  view->goToPage(7);
  EXPECT_EQ(view->currentPage(), 2);
  view->previousPage();
  settle();
  EXPECT_NEAR(contentX(), -600.f, 1e-3f);
  EXPECT_EQ(changes, (std::vector<int>{2, 1}));
}

}  // namespace
