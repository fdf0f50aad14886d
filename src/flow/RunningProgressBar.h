#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The run's progress bar: the displayed level, the finale awaiting it (a sprite of the home
// screen's level strip), and a fill that follows the hero from the start to the endgame trigger
// while the hero is alive. The trigger is the level's endgame trigger object, set in the level.
class RunningProgressBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> processImage;  // filled
  engine::Ref<engine::ui::Image> destinationIcon;
  engine::Ref<engine::ui::Text> currentLevel;
  engine::Ref<engine::GameObject> endgameTrigger;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void update() override;
};
