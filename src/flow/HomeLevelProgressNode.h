#pragma once
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Image.h"

enum class HOME_LEVEL_PROGRESS_NODE_STATUS { PASSED = 0, CURRENT = 1, INCOMING = 2 };

template <>
struct engine::EnumNames<HOME_LEVEL_PROGRESS_NODE_STATUS> {
  static constexpr std::string_view names[] = {"PASSED", "CURRENT", "INCOMING"};
};

// One step of the home screen's level strip: three backgrounds (incoming, passed, current; only
// the one of its status shows), the level icon tinted by status, and a tween that plays while it
// is the current step. Parts not set in content are found on first use: the node's own tween
// player, its children 0, 1 and 2, and the image on child 3.
class HomeLevelProgressNode : public engine::Component {
 public:
  engine::Ref<engine::tween::TweenPlayer> selfTweenPlayer;
  engine::Ref<engine::GameObject> incomingNodeBg, passedNodeBg, currentNodeBg;
  engine::Ref<engine::ui::Image> levelIcon;

  void reflect(engine::FieldIO& io) override;
  void UpdateNodeStatus(HOME_LEVEL_PROGRESS_NODE_STATUS status, glm::vec4 colour);
  HOME_LEVEL_PROGRESS_NODE_STATUS Status() const { return status_; }

 private:
  void findParts();
  HOME_LEVEL_PROGRESS_NODE_STATUS status_ = HOME_LEVEL_PROGRESS_NODE_STATUS::INCOMING;
};
