#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "flow/HomeLevelProgressNode.h"
#include "messaging/GameEvent.h"
#include "messaging/Variable.h"

// The home screen's five-step level strip: one node per level of the current block of five
// (passed, current, incoming), each with the finale that ends it, and the block's terrain and
// the next one. Blocks of five levels cycle through three maps. Updated whenever a level scene
// has loaded (it listens from creation to destruction).
class HomeLevelProgressBar : public engine::Component {
 public:
  std::vector<engine::Ref<HomeLevelProgressNode>> homeLevelProgressNodes;
  engine::Ref<engine::ui::Image> currentTerrain, nextTerrain;
  // Sprite names: the finales, then the three maps.
  std::string turtleShellIcon, flagIcon, treasureIcon, princessIcon;
  std::string map1Icon, map2Icon, map3Icon;
  glm::vec4 defaultIconColor{1.f}, currentIconColor{1.f};
  std::shared_ptr<GameEvent> sceneLoaded;
  // The displayed level (the home screen's own variable).
  std::shared_ptr<IntVariable> displayedLevel;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onDestroy() override;

  void UpdateProgress();
  // The same for a given displayed level.
  void UpdateProgress(int displayedLevel);

  // The finale icon awaiting a displayed level: by level mod 5, 1 or 2 the turtle shell, 3 the
  // flag, 4 the treasure, 0 the princess.
  const std::string& DestinationIcon(int displayedLevel) const;
};
