#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"

// The first scene of the application. At its start it switches debug logging on or off for the
// whole run (content sets enableDebug; --verbose holds it on). Loading "Home" beside it, with
// its progress bar, comes with the scene flow; until then the game loads "Home" itself.
class SplashScene : public engine::Component {
 public:
  float waitTime = 3.f;
  engine::Ref<engine::ui::Image> progressBar;  // optional
  bool enableDebug = true;

  void reflect(engine::FieldIO& io) override;
  void start() override;
};
