/*
 * Holds back a flagged end-of-level event and raises it again on the same channel after TimeDelay.
 * The box listens to that channel itself, so the flag decides whether an event starts the banner
 * or passes by.
 */
#include "ui/boxes/BoxPreEndGame.h"

#include "engine/core/Reflect.h"
#include "ui/boxes/BoxAds.h"

namespace Runner::Core::UI {

void BoxPreEndGame::reflect(engine::FieldIO& io) {
  engine::field(io, "winContainer", winContainer);
  engine::field(io, "loseContainer", loseContainer);
  engine::field(io, "_endGameEvent", _endGameEvent);
  engine::field(io, "TimeDelay", TimeDelay);
}

void BoxPreEndGame::start() {
  if (auto* c = winContainer.get()) c->close(true);
  if (auto* c = loseContainer.get()) c->close(true);
  if (auto* ads = BoxAds::current()) TimeDelay = ads->GetTimeDelayShowInterstitalAd();
}

void BoxPreEndGame::onEnable() {
  if (_endGameEvent) _endGameEvent->AddListener(this, &BoxPreEndGame::UpdateView);
}

void BoxPreEndGame::onDisable() {
  if (_endGameEvent) _endGameEvent->RemoveListener(this, &BoxPreEndGame::UpdateView);
}

void BoxPreEndGame::UpdateView(const EndGameEvent& e) {
  if (!e.enablePreEndGame) return;
  cacheEndGameEvent = e;
  if (e.state == 1) {
    if (auto* c = winContainer.get()) c->show();
  } else if (e.state == 0) {
    if (auto* c = loseContainer.get()) c->show();
  }
  // Runs for every state: -1 has no banner here but still has to be raised again.
  startCoroutine(RaiseAfterDelay());
}

engine::Coroutine BoxPreEndGame::RaiseAfterDelay() {
  engine::WaitForSeconds delay{TimeDelay};
  co_await delay;
  // Cleared before raising, because this box hears its own event and would otherwise start the
  // delay over and over.
  cacheEndGameEvent.enablePreEndGame = false;
  const EndGameEvent e = cacheEndGameEvent;
  if (_endGameEvent) _endGameEvent->Raise(e);
  engine::WaitForSeconds second{1.f};
  co_await second;
  if (auto* c = loseContainer.get()) c->close(true);
  if (auto* c = winContainer.get()) c->close(true);
}

}  // namespace Runner::Core::UI
