/*
 * Starts the princess finale's cinematic with its music and door sound, and plays a sound when the
 * hero enters a gold level's trigger.
 */
#include "endgame/EndgameJail.h"

#include "audio/SoundManager.h"
#include "core/Utilities.h"
#include "endgame/Princess.h"

void EndgameJail::reflect(engine::FieldIO& io) {
  engine::field(io, "princessController", princessController);
}

void EndgameJail::start() { cinematic(); }

// Looked up on first use and kept, so StartScenario works even before start() has run; while none
// is found, each call searches again.
engine::tween::TweenPlayer* EndgameJail::cinematic() {
  if (!cinematicTweenPlayer)
    if (auto* p = getComponent<engine::tween::TweenPlayer>())
      cinematicTweenPlayer = p->ref<engine::tween::TweenPlayer>();
  return cinematicTweenPlayer.get();
}

void EndgameJail::StartScenario() {
  if (auto* p = cinematic()) {
    // Rewound so that a repeated start plays from the beginning.
    p->setNormalizedTime(0.f);
    p->playForward();
  }
  if (auto* s = SoundManager::instance()) {
    s->PlayMusicPrincessSoundtrack();
    s->PlayEffectPrincessOpenDoors();
  }
}

void EndgameJailGoldLevel::reflect(engine::FieldIO& io) { engine::field(io, "goldFX", goldFX); }

void EndgameJailGoldLevel::start() {
  if (auto* b = getComponent<engine::BoxCollider>()) selfCollider = b->ref<engine::BoxCollider>();
}

void EndgameJailGoldLevel::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::PLAYER_TAG)) return;
  if (auto* s = SoundManager::instance()) s->PlayEffectPrincessElevatorPoint();
}
