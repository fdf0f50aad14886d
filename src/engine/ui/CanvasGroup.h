#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Settings for a whole subtree: alpha multiplies down the tree, a non-interactable group
// disables the selectables under it, and a group that does not block raycasts lets pointers
// pass through everything under it. ignoreParentGroups starts afresh from this group.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void reflect(FieldIO& io) override;
  void setAlpha(float a);  // clamped to 0..1
};

// The group settings in force at an object (every enabled group from it up to the root).
struct GroupState {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Combines a group below the state so far.
  void apply(const CanvasGroup& g);
};
GroupState groupStateAt(const GameObject& obj);

}  // namespace engine::ui
