#pragma once
#include "camera/EndgameCameraTargets.h"
#include "endgame/BossContainer.h"
#include "endgame/EndgameProps.h"
#include "engine/camera/AnimatedCameraRig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "player/EndgameLinks.h"

// The level's endgame director (scene-local singleton, the most recently created wins).
//
// This holds what the hero's sequences and the endgame triggers need today: the level's
// scenario (chosen from the displayed level at the first frame), the boss container, the places
// the hero goes, the elevator, the jail and the boss shell. Creating the boss, hiding and
// showing the props, and routing the fight's result come with the endgame work.
class EndgameHandler : public engine::Component,
                       public IEndgameDirector,
                       public IEndgameCameraTargets {
 public:
  static EndgameHandler* Instance();

  engine::Ref<::BossContainer> bossContainer;
  engine::Ref<EndgameJail> jail;
  engine::Ref<engine::GameObject> elevator;
  engine::Ref<BossShell> bossShell;
  // Places (scene objects whose world positions are used).
  engine::Ref<engine::GameObject> playerStandPos, playerFightingTreasureStandPos,
      playerInElevatorPos, playerIInHighStrikerPos;
  engine::Ref<engine::GameObject> bossStandPos;
  // The camera rig whose "Boss Shell Camera" animation the boss's death plays.
  engine::Ref<engine::camera::AnimatedCameraRig> kickingBossShellCamera;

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

  ENDGAME_SCENARIO CurrentEndgameScenario() const override { return scenario_; }
  ::IBossContainer* BossContainer() override { return bossContainer.get(); }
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

  // What the camera director follows. The high striker comes with its finale; until then it
  // has no flag to follow and nothing to open.
  engine::Transform* BossContainerTransform() override {
    return bossContainer ? &bossContainer->transform() : nullptr;
  }
  engine::Transform* BossStandPos() override { return place(bossStandPos); }
  engine::camera::AnimatedCameraRig* KickingBossShellCamera() override {
    return kickingBossShellCamera.get();
  }
  engine::Transform* HighStrikerFollower() override { return nullptr; }
  BOSS_TYPE CameraBossType() const override {
    return bossContainer ? bossContainer->BossType() : BOSS_TYPE::USUAL_BOSS;
  }
  void EnterHighStriker() override {}

 private:
  static engine::Transform* place(const engine::Ref<engine::GameObject>& o) {
    return o ? &o->transform() : nullptr;
  }
  ENDGAME_SCENARIO scenario_ = ENDGAME_SCENARIO::BOSS_SHELL;
};
