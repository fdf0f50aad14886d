/*
 * Shows pages in a row or column by sliding one content element behind a view of one page's size.
 * setPageCount makes or picks the pages, lays them out, binds them and places the content. After
 * that update drives the content each frame, either resting on the current page or easing towards
 * it. A drag takes the content over until it ends, then picks a page and hands over to goToPage,
 * which also tells the paginator and the listeners.
 */
#include "engine/ui/PagedListView.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Paginator.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void PagedListView::reflect(FieldIO& io) {
  field(io, "pageTemplate", pageTemplate);
  field(io, "content", content);
  field(io, "paginator", paginator);
  field(io, "horizontal", horizontal);
  field(io, "swipeThreshold", swipeThreshold);
  field(io, "snapDuration", snapDuration);
}

void PagedListView::awake() {
  RectTransform* c = ensureContent();
  // Pages placed by hand count from the start; with a template there are none until setPageCount
  // makes them.
  if (!pageTemplate && c) count_ = int(c->transform().childCount());
}

// Tries the assigned reference, then a child named "Content" that has a RectTransform, and only
// then creates one. Returns null when one must be created but the object is in no scene.
RectTransform* PagedListView::ensureContent() {
  if (auto* c = content.get()) return c;
  if (Transform* t = transform().find("Content"))
    if (auto* rt = t->gameObject().getComponent<RectTransform>()) {
      content = rt->ref<RectTransform>();
      return rt;
    }
  Scene* scene = gameObject().scene();
  if (!scene) return nullptr;
  GameObject& obj = scene->createObject("Content", &transform());
  auto& rt = obj.addComponent<RectTransform>();
  rt.stretchToParent();
  content = rt.ref<RectTransform>();
  return &rt;
}

float PagedListView::pageLength() const {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return 0.f;
  const Rect r = rt->rect();
  return horizontal ? r.width() : r.height();
}

// The content moves against the page order. With pages 300 long, page 2 sits at x = 600 in a row,
// so the content goes to -600; in a column it sits at y = -600 (y is up), so the content goes to
// +600.
float PagedListView::offsetFor(int index) const {
  const float l = pageLength() * float(index);
  return horizontal ? -l : l;
}

float PagedListView::contentOffset() const {
  auto* c = content.get();
  if (!c) return 0.f;
  return horizontal ? c->anchoredPosition().x : c->anchoredPosition().y;
}

void PagedListView::setContentOffset(float v) {
  auto* c = content.get();
  if (!c) return;
  glm::vec2 p = c->anchoredPosition();
  (horizontal ? p.x : p.y) = v;
  c->setAnchoredPosition(p);
}

std::vector<GameObject*> PagedListView::pageObjects() const {
  std::vector<GameObject*> out;
  if (pageTemplate) {
    for (auto& r : pool_)
      if (auto* g = r.get()) out.push_back(g);
  } else if (auto* c = content.get()) {
    for (auto& ch : c->transform().children()) out.push_back(ch.get());
  }
  // The pool or the children can outnumber the pages in use; the surplus is inactive and must not
  // be laid out or bound.
  if (int(out.size()) > count_) out.resize(size_t(count_));
  return out;
}

GameObject* PagedListView::page(int index) const {
  auto pages = pageObjects();
  return index >= 0 && index < int(pages.size()) ? pages[size_t(index)] : nullptr;
}

int PagedListView::pageCount() const { return count_; }

void PagedListView::layoutPages() {
  const float l = pageLength();
  auto pages = pageObjects();
  for (size_t i = 0; i < pages.size(); ++i) {
    auto* rt = pages[i]->getComponent<RectTransform>();
    if (!rt) continue;
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 1.f};
    rt->sizeDelta = {0.f, 0.f};
    const float at = l * float(i);
    rt->setAnchoredPosition(horizontal ? glm::vec2(at, 0.f) : glm::vec2(0.f, -at));
  }
}

void PagedListView::setPageCount(int count) {
  RectTransform* c = ensureContent();
  count = std::max(0, count);
  if (pageTemplate && c) {
    // Pages destroyed elsewhere are dropped first, so the loop below replaces them and the
    // activation loop can dereference each entry.
    std::erase_if(pool_, [](const Ref<GameObject>& g) { return !g; });
    while (int(pool_.size()) < count) {
      GameObject& p = engine::instantiate(*pageTemplate, &c->transform());
      p.setName("Page " + std::to_string(pool_.size()));
      if (!p.getComponent<RectTransform>()) p.addComponent<RectTransform>();
      pool_.push_back(p.ref());
    }
    // Surplus pages are switched off but kept, so growing the list again reuses them.
    for (size_t i = 0; i < pool_.size(); ++i) pool_[i]->setActive(int(i) < count);
  } else if (c) {
    const int have = int(c->transform().childCount());
    if (count > have)
      spdlog::warn("paged list \"{}\": {} pages asked for but it has {} and no page template",
                   name(), count, have);
    count = std::min(count, have);
    for (int i = 0; i < have; ++i)
      c->transform().child(size_t(i)).gameObject().setActive(i < count);
  } else {
    count = 0;
  }
  count_ = count;
  // The inner max keeps the range valid for an empty list, where the current page becomes 0.
  // onPageChanged is not raised for this adjustment.
  current_ = std::clamp(current_, 0, std::max(0, count_ - 1));
  layoutPages();
  refresh();
  if (auto* p = paginator.get()) {
    p->setPageCount(count_);
    p->setCurrentPage(current_);
  }
  snapping_ = false;
  setContentOffset(offsetFor(current_));
}

void PagedListView::refresh() {
  if (!onBindPage) return;
  auto pages = pageObjects();
  // The callback is free to destroy pages, so references are collected first and each is checked
  // just before its call.
  std::vector<Ref<GameObject>> refs;
  for (auto* p : pages) refs.push_back(p->ref());
  for (size_t i = 0; i < refs.size(); ++i)
    if (auto* p = refs[i].get()) onBindPage(*p, int(i));
}

void PagedListView::changePage(int index) {
  if (index == current_) return;
  current_ = index;
  if (auto* p = paginator.get()) p->setCurrentPage(index);
  // Raised last, when currentPage and the paginator already show the new page, though the content
  // has yet to move there.
  onPageChanged.invoke(index);
}

void PagedListView::goToPage(int index, bool immediate) {
  if (count_ <= 0) return;
  index = std::clamp(index, 0, count_ - 1);
  changePage(index);
  if (immediate || snapDuration <= 0.f) {
    snapping_ = false;
    setContentOffset(offsetFor(index));
    return;
  }
  snapping_ = true;
  // Starts from wherever the content is now, so a released drag or an interrupted snap carries on
  // without a jump.
  snapFrom_ = contentOffset();
  snapTo_ = offsetFor(index);
  snapTime_ = 0.f;
}

void PagedListView::update() {
  if (dragging_) return;
  layoutPages();  // follows a resized view
  if (!snapping_) {
    setContentOffset(offsetFor(current_));
    return;
  }
  snapTime_ += Engine::get().time().unscaledDeltaTime();
  const float t = std::min(1.f, snapTime_ / snapDuration);
  // Cubic ease-out: fast at first, slow at the end. Halfway through the time, t = 0.5 gives 1 -
  // 0.125 = 0.875 of the way.
  const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
  setContentOffset(snapFrom_ + (snapTo_ - snapFrom_) * eased);
  if (t >= 1.f) snapping_ = false;
}

void PagedListView::onBeginDrag(PointerEventData&) {
  dragging_ = true;
  snapping_ = false;
  // A drag may catch the content in mid-snap, so its actual offset is the base, not that of the
  // current page.
  dragStart_ = contentOffset();
  dragMoved_ = 0.f;
}

void PagedListView::onDrag(PointerEventData& e) {
  if (!dragging_) return;
  auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  const auto f = rt->frame();
  if (!f.toDesign.invertible()) return;
  // The delta is in design pixels with y down; the inverse turns it into local units with y up and
  // undoes the scale and rotation of the view.
  const glm::vec2 local = f.toDesign.inverse().applyVector(e.delta);
  dragMoved_ += horizontal ? local.x : local.y;
  // Past either end the list follows the finger at half speed.
  float v = dragStart_ + dragMoved_;
  // Min and max are needed because offsets fall with the index in a row and rise in a column.
  // Three pages 300 wide give lo = -600 and hi = 0, so a drag to 40 shows the content at 20.
  const float lo = std::min(offsetFor(0), offsetFor(std::max(0, count_ - 1)));
  const float hi = std::max(offsetFor(0), offsetFor(std::max(0, count_ - 1)));
  if (v > hi) v = hi + (v - hi) * 0.5f;
  if (v < lo) v = lo + (v - lo) * 0.5f;
  setContentOffset(v);
}

void PagedListView::onEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  const float l = pageLength();
  if (l <= 0.f || count_ <= 0) return;
  const float off = contentOffset();
  // With pages 300 wide, an offset of -170 is 0.57 pages and rounds to page 1.
  const int nearest = int(std::lround(horizontal ? -off / l : off / l));
  int target = current_;
  if (nearest != current_) {
    // A short swipe still turns the page. On page 0 with pages 300 wide and a threshold of 0.15,
    // moving by -50 rounds back to page 0 but exceeds 45, so page 1 is chosen.
    target = nearest;
  } else if (std::abs(dragMoved_) >= swipeThreshold * l) {
    const int towardsNext = horizontal ? (dragMoved_ < 0.f ? 1 : -1) : (dragMoved_ > 0.f ? 1 : -1);
    target = current_ + towardsNext;
  }
  // The target may lie past either end here; goToPage clamps it, and snaps back even when the page
  // stays the same.
  goToPage(target);
}

}  // namespace engine::ui
