#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "camera/EndgameCameraTargets.h"
#include "engine/animation/Animator.h"
#include "engine/camera/AnimatedCameraRig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/GameEvent.h"
#include "player/EndgameLinks.h"

class BossContainer;
class BossShell;
class BossHighStriker;
class EndgameJail;
class EndgameTriggerer;

// The level's endgame director (scene-local singleton, the most recently created wins).
//
// At its first frame it picks the level's scenario from the displayed level, has the boss
// container create the boss (a treasure chest, or a usual boss), dresses the boss shell and
// hides the endgame props, which grow back shortly after the tap to play. The boss-area trigger
// hands it the endgame start, which goes on to the boss; the boss hands back the fight's result,
// which goes to the state machine, the hero and the camera. It also holds the places and props
// of the area that the hero, the boss, the camera and the finales use.
class EndgameHandler : public engine::Component,
                       public IEndgameDirector,
                       public IEndgameCameraTargets {
 public:
  static EndgameHandler* Instance();

  engine::Ref<::BossContainer> bossContainer;
  std::vector<engine::Ref<engine::GameObject>> hiddenObjectsOnInit;
  engine::Ref<engine::GameObject> castleBackground, crown, castleCrumblingFX;
  engine::Ref<EndgameJail> jail;
  engine::Ref<engine::GameObject> elevator;
  engine::Ref<engine::GameObject> endgameCollectibles;
  engine::Ref<engine::animation::Animator> fragileCastleAnimator;
  engine::Ref<BossShell> bossShell;
  engine::Ref<BossHighStriker> highStriker;
  // The camera rig whose "Boss Shell Camera" animation the boss's death plays.
  engine::Ref<engine::camera::AnimatedCameraRig> kickingBossShellCamera;
  engine::Ref<EndgameTriggerer> brakingTrigger, endgameTrigger;
  // Places (scene objects whose world positions are used).
  engine::Ref<engine::GameObject> bossSpawnPos, treasureSpawnPos, bossStandPos, playerStandPos,
      playerFightingTreasureStandPos, playerInElevatorPos, playerIInHighStrikerPos;
  std::shared_ptr<GameEvent> onTapToPlay;

  // Scenario of a displayed level: n mod 5 = 0 princess, 1 and 2 boss shell, 3 high striker,
  // 4 treasure (negative remainders: boss shell).
  static ENDGAME_SCENARIO ScenarioForLevel(int displayedLevel);

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

  // The hero entered the boss area.
  void OnEndgameTriggering();
  // The boss container decided the fight.
  void OnEndgameFightingResulted(bool _winning);

  // The scales the hidden props grow back to, in the order of hiddenObjectsOnInit.
  const std::vector<glm::vec3>& OriLocalScale() const { return _oriLocalScale; }

  ENDGAME_SCENARIO CurrentEndgameScenario() const override { return scenario_; }
  ::IBossContainer* BossContainer() override;
  engine::Transform* PlayerStandPos() override { return place(playerStandPos); }
  engine::Transform* PlayerFightingTreasureStandPos() override {
    return place(playerFightingTreasureStandPos);
  }
  engine::Transform* PlayerInElevatorPos() override { return place(playerInElevatorPos); }
  engine::Transform* PlayerInHighStrikerPos() override { return place(playerIInHighStrikerPos); }
  engine::GameObject* Elevator() override { return elevator.get(); }
  void StartJailScenario() override;
  void PrincessStartMoving() override;
  void PrincessStoppedMoving() override;
  void KickBossShell() override;

  engine::Transform* BossContainerTransform() override;
  engine::Transform* BossStandPos() override { return place(bossStandPos); }
  engine::camera::AnimatedCameraRig* KickingBossShellCamera() override {
    return kickingBossShellCamera.get();
  }
  engine::Transform* HighStrikerFollower() override;
  BOSS_TYPE CameraBossType() const override;
  void EnterHighStriker() override;

 private:
  static engine::Transform* place(const engine::Ref<engine::GameObject>& o) {
    return o ? &o->transform() : nullptr;
  }
  void createBoss();
  void dressBossShell();
  void hideProps();
  void OnTapToPlay();
  engine::Coroutine GrowPropsBack();
  ENDGAME_SCENARIO scenario_ = ENDGAME_SCENARIO::BOSS_SHELL;
  std::vector<glm::vec3> _oriLocalScale;
};
