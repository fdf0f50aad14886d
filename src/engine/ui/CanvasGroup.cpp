/*
 * Works out the group settings in force at an object. stateAt recurses to the parents first and
 * applies enabled groups on the way back down, so alphas multiply (0.5 under 0.5 gives 0.25) and a
 * false flag holds for everything below until a group ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/detail/ComponentKind.h"

namespace engine::ui {

void CanvasGroup::reflect(FieldIO& io) {
  float a = alpha;
  field(io, "alpha", a);
  setAlpha(a);
  field(io, "interactable", interactable);
  field(io, "blocksRaycasts", blocksRaycasts);
  field(io, "ignoreParentGroups", ignoreParentGroups);
}

// NaN is handled first because std::clamp would pass it through.
void CanvasGroup::setAlpha(float a) { alpha = std::isnan(a) ? 0.f : std::clamp(a, 0.f, 1.f); }

void GroupState::apply(const CanvasGroup& g) {
  if (g.ignoreParentGroups) *this = GroupState{};
  alpha *= g.alpha;
  interactable = interactable && g.interactable;
  blocksRaycasts = blocksRaycasts && g.blocksRaycasts;
}

namespace {
GroupState stateAt(const Transform* t) {
  if (!t) return {};
  // An enabled group here that ignores its parents makes their state irrelevant, so the recursion
  // stops.
  bool fresh = false;
  for (auto& c : t->gameObject().components())
    if ((detail::kindOf(*c) & detail::kGroup) && c->enabled() && !c->isDestroyed() &&
        static_cast<const CanvasGroup*>(c.get())->ignoreParentGroups)
      fresh = true;
  GroupState s = fresh ? GroupState{} : stateAt(t->parent());
  for (auto& c : t->gameObject().components())
    if ((detail::kindOf(*c) & detail::kGroup) && c->enabled() && !c->isDestroyed())
      s.apply(*static_cast<const CanvasGroup*>(c.get()));
  return s;
}
}  // namespace

GroupState groupStateAt(const GameObject& obj) { return stateAt(&obj.transform()); }

}  // namespace engine::ui
