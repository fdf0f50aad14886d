#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"

namespace engine {
class AsyncOperation;
}

// The first scene of the application. At its start it switches debug logging on or off for the
// whole run (content sets enableDebug; --verbose holds it on), then loads "Home" in the
// background beside itself, filling the progress bar as the load goes.
class SplashScene : public engine::Component {
 public:
  float waitTime = 3.f;
  engine::Ref<engine::ui::Image> progressBar;  // optional, filled
  std::shared_ptr<engine::AsyncOperation> loadingOperation;
  bool enableDebug = true;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void update() override;

 private:
  engine::Coroutine LoadHome();
};
