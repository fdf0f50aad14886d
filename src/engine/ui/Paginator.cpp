/*
 * Draws the page position as a centred row of dots. Both setters store their number and end in
 * refresh, which places, shows and tints the dots from the stored state. The dot list only grows
 * to meet the count, apart from dropping destroyed dots, and surplus ones are hidden for later
 * use.
 */
#include "engine/ui/Paginator.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Paginator::reflect(FieldIO& io) {
  field(io, "dotTemplate", dotTemplate);
  field(io, "dotSize", dotSize);
  field(io, "spacing", spacing);
  field(io, "activeColour", activeColour);
  field(io, "inactiveColour", inactiveColour);
  field(io, "activeSprite", activeSprite);
  field(io, "inactiveSprite", inactiveSprite);
}

void Paginator::setPageCount(int count) {
  count_ = std::max(0, count);
  // Destroyed dots go first, so that the loop counts only live ones and makes replacements.
  std::erase_if(dots_, [](const Ref<GameObject>& d) { return !d; });
  while (int(dots_.size()) < count_) {
    GameObject* dot = nullptr;
    if (dotTemplate) {
      dot = &engine::instantiate(*dotTemplate, &transform());
    } else {
      Scene* scene = gameObject().scene();
      if (!scene) break;
      dot = &scene->createObject("Dot", &transform());
      auto& rt = dot->addComponent<RectTransform>();
      rt.sizeDelta = dotSize;
      // Plain dots take no pointer hits, so they do not block what lies beneath them.
      dot->addComponent<Image>().raycastTarget = false;
    }
    dot->setName("Dot " + std::to_string(dots_.size()));
    dots_.push_back(dot->ref());
  }
  refresh();
}

void Paginator::setCurrentPage(int page) {
  // The index is not clamped; one outside the row leaves all dots in the inactive style.
  current_ = page;
  refresh();
}

GameObject* Paginator::dot(int index) const {
  return index >= 0 && index < int(dots_.size()) ? dots_[size_t(index)].get() : nullptr;
}

void Paginator::refresh() {
  // Centres the row on this element: three dots with a spacing of 40 start at -40 and land at -40,
  // 0 and 40.
  const float first = -0.5f * spacing * float(std::max(0, count_ - 1));
  for (int i = 0; i < int(dots_.size()); ++i) {
    GameObject* d = dots_[size_t(i)].get();
    if (!d) continue;
    d->setActive(i < count_);
    if (i >= count_) continue;
    if (auto* rt = d->getComponent<RectTransform>())
      rt->setAnchoredPosition({first + spacing * float(i), 0.f});
    if (auto* img = d->getComponentInChildren<Image>(true)) {
      const bool on = i == current_;
      img->colour = on ? activeColour : inactiveColour;
      const std::string& s = on ? activeSprite : inactiveSprite;
      // An empty name leaves the sprite as it is, so setting only one of the two names does not
      // restore the other look.
      if (!s.empty()) img->sprite = s;
    }
  }
}

}  // namespace engine::ui
