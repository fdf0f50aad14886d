/*
 * Shows one step's status by switching backgrounds, tinting the icon and running or resetting a
 * tween. The owner pushes the status in through UpdateNodeStatus, which first has findParts fill
 * the references it is about to use.
 */
#include "flow/HomeLevelProgressNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void HomeLevelProgressNode::reflect(engine::FieldIO& io) {
  engine::field(io, "selfTweenPlayer", selfTweenPlayer);
  engine::field(io, "incomingNodeBg", incomingNodeBg);
  engine::field(io, "passedNodeBg", passedNodeBg);
  engine::field(io, "currentNodeBg", currentNodeBg);
  engine::field(io, "levelIcon", levelIcon);
}

// Fills only references that are still unset, so content wins over the child order and repeated
// calls keep what was found. A missing child leaves its reference empty, which UpdateNodeStatus
// tolerates.
void HomeLevelProgressNode::findParts() {
  if (!selfTweenPlayer)
    if (auto* p = getComponent<engine::tween::TweenPlayer>())
      selfTweenPlayer = p->ref<engine::tween::TweenPlayer>();
  auto& t = transform();
  auto childObject = [&](size_t i) -> engine::GameObject* {
    return i < t.childCount() ? &t.child(i).gameObject() : nullptr;
  };
  if (!incomingNodeBg)
    if (auto* c = childObject(0)) incomingNodeBg = c->ref();
  if (!passedNodeBg)
    if (auto* c = childObject(1)) passedNodeBg = c->ref();
  if (!currentNodeBg)
    if (auto* c = childObject(2)) currentNodeBg = c->ref();
  if (!levelIcon)
    if (auto* c = childObject(3))
      if (auto* img = c->getComponent<engine::ui::Image>())
        levelIcon = img->ref<engine::ui::Image>();
}

// Since the lookup happens here, the strip can call this from its own awake without waiting for
// the node to be set up.
void HomeLevelProgressNode::UpdateNodeStatus(HOME_LEVEL_PROGRESS_NODE_STATUS status,
                                             glm::vec4 colour) {
  findParts();
  status_ = status;
  if (auto* icon = levelIcon.get()) icon->colour = colour;
  using S = HOME_LEVEL_PROGRESS_NODE_STATUS;
  if (auto* bg = incomingNodeBg.get()) bg->setActive(status == S::INCOMING);
  if (auto* bg = passedNodeBg.get()) bg->setActive(status == S::PASSED);
  if (auto* bg = currentNodeBg.get()) bg->setActive(status == S::CURRENT);
  if (auto* tween = selfTweenPlayer.get()) {
    if (status == S::CURRENT)
      tween->play();
    else {
      tween->stop();
      tween->sample(0.f);  // at rest, not frozen mid-pulse
    }
  }
}
