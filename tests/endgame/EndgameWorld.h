#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "endgame/BossAnimationEventsTriggerer.h"
#include "endgame/BossContainer.h"
#include "endgame/BossHighStriker.h"
#include "endgame/BossShell.h"
#include "endgame/CardThrower.h"
#include "endgame/EndgameFightingCanvas.h"
#include "endgame/EndgameHandler.h"
#include "endgame/EndgameJail.h"
#include "endgame/Princess.h"
#include "endgame/TreasureBossVfx.h"
#include "endgame/UIBossHighStriker.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio_scene/AudioSystem.h"
#include "flow/HudManager.h"
#include "player/HeroWorld.h"

// The shipped test level on a chosen displayed level (its finale), with the sound manager of
// Home. `reachTheFight` taps to play, puts the hero on the track just before the braking point
// and lets the endgame run until the fight has started.
struct EndgameWorld {
  HeroWorld w;
  EndgameHandler* director = nullptr;
  BossContainer* boss = nullptr;
  float triggerTime = -1.f;

  explicit EndgameWorld(int displayedLevel)
      : w({.displayedLevel = displayedLevel, .codeLevel = false}) {
    if (auto tpl = w.engine.assets().findTemplate("Sound Manager")) engine::instantiate(*tpl);
    EXPECT_NE(w.loadScene("Test Level"), nullptr);
    w.step();
    director = EndgameHandler::Instance();
    boss = director ? director->bossContainer.get() : nullptr;
  }

  engine::audio::SilentAudioBackend* audio() {
    return dynamic_cast<engine::audio::SilentAudioBackend*>(
        &engine::AudioSystem::of(w.engine).backend());
  }
  // How many times a sound was started (one-shots, and clips played on a source).
  int played(const std::string& clip) {
    int n = 0;
    if (auto* a = audio())
      for (auto op : {engine::audio::AudioOp::OneShot, engine::audio::AudioOp::Play})
        for (const auto& e : a->entries(op)) n += e.clipName == clip;
    return n;
  }

  // Tap to play, then the hero runs from just before the braking point into the boss area.
  void reachTheBossArea() {
    w.tap();  // on the home screen's tap area, which then goes
    w.run(0.6f);
    ASSERT_TRUE(w.gm->IsIngameIn(INGAME_MODE::RUNNING));
    w.hero->transform().setPosition({1.5f, 0.02f, 96.f});  // the clear right lane
    for (int i = 0; i < 300 && !w.gm->IsIngameIn(INGAME_MODE::ENDGAME_BATTLE_CRY); ++i) w.step();
    ASSERT_TRUE(w.gm->IsIngameIn(INGAME_MODE::ENDGAME_BATTLE_CRY));
    triggerTime = w.now();
  }
  void reachTheFight() {
    ASSERT_NO_FATAL_FAILURE(reachTheBossArea());
    for (int i = 0; i < 600 && !w.gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING); ++i) w.step();
    ASSERT_TRUE(w.gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING));
  }
  // Beats the boss at once (its health to 0) and lets the fight be decided.
  void winTheFight() {
    ASSERT_NO_FATAL_FAILURE(reachTheFight());
    boss->OnBeingHitByPlayer(-1.f, USUAL_BOSS_VULNERABLE_PART::CENTER_BODY);
    w.step();
    ASSERT_TRUE(w.gm->IsIngameIn(INGAME_MODE::ENDGAME_AFTER_FIGHTING));
  }
  // The boss's blow landing, as its attack clip's event raises it.
  void bossBlowLands(const char* attack = "Hand") {
    auto* model = boss->BossController()->selfAnimator.get();
    model->getComponent<BossAnimationEventsTriggerer>()->OnEventStringState(attack);
  }
  int gold() { return w.asset<IntVariable>("Gold collected in the level")->Value(); }
  UIBossHighStriker* meter() {
    return dynamic_cast<UIBossHighStriker*>(
        Runner::Core::UI::HudManager::Instance()->BossHighStrikerMeter());
  }
  engine::GameObject* object(const std::string& name) { return w.engine.findObject(name); }
};
