#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "messaging/Channels.h"
#include "messaging/Records.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// A short "won" / "lost" banner before the end-of-level box: an EndGameEvent raised with
// enablePreEndGame is kept, the banner shows, and TimeDelay seconds later (the remote delay of
// the interstitial before the box) the same event is raised again without the flag, which the
// end-of-level box then shows; the banner goes a second after that.
class BoxPreEndGame : public engine::Component {
 public:
  engine::Ref<OrbitEngine::UI::UIElement> winContainer, loseContainer;
  std::shared_ptr<EndGameEventGameEvent> _endGameEvent;
  EndGameEvent cacheEndGameEvent;
  float TimeDelay = 1.f;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void UpdateView(const EndGameEvent& e);

 private:
  engine::Coroutine RaiseAfterDelay();
};

}  // namespace Runner::Core::UI
