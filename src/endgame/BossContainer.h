#pragma once
#include "endgame/BossController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "player/EndgameLinks.h"

// Holds the endgame fight on the boss's side.
//
// This holds what the hero's striker and the endgame start need today: the boss's health and
// hit count, its type, the blows it takes and the feedback of its own blows. Creating the boss
// from templates, its entry, its attack loop, its reactions and its death come with the boss
// fight work.
class BossContainer : public engine::Component, public IBossContainer {
 public:
  engine::Ref<::BossController> BossController;  // the level's boss (content-placed for now)
  float Attack = 1.f;
  int maxHits = 3;
  engine::Ref<engine::feedback::FeedbackPlayer> hittedPlayerFeedback;

  float MaxHp() const { return maxHp_; }

  void reflect(engine::FieldIO& io) override;

  // The hero entered the boss area: the boss's health is the striker's hit count.
  void OnEndgameTriggering();

  int MaxHits() const override { return maxHits; }
  float CurrentHp() const override { return currentHp_; }
  BOSS_TYPE BossType() const override;
  void OnBeingHitByPlayer(float _changeAmountRatio,
                          USUAL_BOSS_VULNERABLE_PART _vulnerablePart) override;
  void OnPlayerStartingPerformingAPerfectStrike() override;
  void ShowSlashedVFX(bool _isPerfectStrike, USUAL_BOSS_VULNERABLE_PART _vulnerablePart) override {}
  void PlayHittedPlayerFeedback() override;

 private:
  float maxHp_ = 1.f, currentHp_ = 1.f;
};
