#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Template;
}

namespace engine::ui {

class Paginator;
class RectTransform;

// A list of pages side by side, one page as large as the view, swiped with a finger and
// snapped to the nearest page. Pages live under `content` (made as a child "Content" when not
// set). With a pageTemplate the view makes and reuses its pages (setPageCount); without one the
// children of `content` are the pages. Each page shown is bound through onBindPage, so a game
// list gives each page its records. Put a RectMask on the view to hide the neighbours.
class PagedListView : public Component,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
 public:
  std::shared_ptr<Template> pageTemplate;
  Ref<RectTransform> content;
  Ref<Paginator> paginator;
  bool horizontal = true;
  float swipeThreshold = 0.15f;  // fraction of a page a swipe must travel to turn it
  float snapDuration = 0.25f;    // seconds of real time; 0 snaps at once

  void reflect(FieldIO& io) override;
  void awake() override;
  void update() override;

  // Binds a page object to its index; called for every page shown by setPageCount / refresh.
  std::function<void(GameObject& page, int index)> onBindPage;
  // The page turned to (by a swipe or by code).
  Event<int> onPageChanged;

  void setPageCount(int count);
  int pageCount() const;
  // Binds every page again (after the data changed).
  void refresh();
  GameObject* page(int index) const;

  int currentPage() const { return current_; }
  void goToPage(int index, bool immediate = false);
  void nextPage() { goToPage(current_ + 1); }
  void previousPage() { goToPage(current_ - 1); }
  bool isSnapping() const { return snapping_; }

  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;

 private:
  RectTransform* ensureContent();
  float pageLength() const;          // width (or height) of one page, local units
  float offsetFor(int index) const;  // content position along the axis for a page
  float contentOffset() const;
  void setContentOffset(float v);
  void layoutPages();
  std::vector<GameObject*> pageObjects() const;
  void changePage(int index);

  std::vector<Ref<GameObject>> pool_;
  int count_ = 0;
  int current_ = 0;
  bool dragging_ = false;
  float dragStart_ = 0.f;  // content offset when the drag began
  float dragMoved_ = 0.f;  // along the axis, local units
  bool snapping_ = false;
  float snapFrom_ = 0.f, snapTo_ = 0.f, snapTime_ = 0.f;
};

}  // namespace engine::ui
