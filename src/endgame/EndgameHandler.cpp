/*
 * Runs the level's endgame as a hub between the trigger, the boss, the hero, the camera and the
 * finales. start() settles the scenario, and later steps depend on it: which boss createBoss
 * makes, whether the shell is dressed and whether a win throws the card. The component also joins
 * the peers under three interfaces, so other code can reach it without its concrete type. The
 * forwarding methods pass a call on to a prop and do nothing, or return a fallback, when that prop
 * is not set.
 */
#include "endgame/EndgameHandler.h"

#include "camera/CamerasController.h"
#include "core/Singletons.h"
#include "endgame/BossContainer.h"
#include "endgame/BossHighStriker.h"
#include "endgame/BossShell.h"
#include "endgame/CardThrower.h"
#include "endgame/EndgameJail.h"
#include "endgame/EndgameTriggerer.h"
#include "endgame/Princess.h"
#include "engine/core/Peers.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/tween/scene/SceneTweens.h"
#include "flow/GameMaster.h"
#include "player/PlayerController.h"

ENDGAME_SCENARIO EndgameHandler::ScenarioForLevel(int n) {
  // Level 7 leaves 2 and gives the boss shell, level 10 leaves 0 and gives the princess. The
  // remainder takes the sign of n, so -1 leaves -1 and falls to the default, while 0 and -5 give
  // the princess.
  switch (n % 5) {
    case 0:
      return ENDGAME_SCENARIO::PRINCESS;
    case 3:
      return ENDGAME_SCENARIO::HIGH_STRIKER;
    case 4:
      return ENDGAME_SCENARIO::TREASURE;
    default:
      return ENDGAME_SCENARIO::BOSS_SHELL;  // 1, 2 and negative remainders
  }
}

void EndgameHandler::reflect(engine::FieldIO& io) {
  engine::field(io, "bossContainer", bossContainer);
  engine::field(io, "hiddenObjectsOnInit", hiddenObjectsOnInit);
  engine::field(io, "castleBackground", castleBackground);
  engine::field(io, "crown", crown);
  engine::field(io, "castleCrumblingFX", castleCrumblingFX);
  engine::field(io, "jail", jail);
  engine::field(io, "elevator", elevator);
  engine::field(io, "endgameCollectibles", endgameCollectibles);
  engine::field(io, "fragileCastleAnimator", fragileCastleAnimator);
  engine::field(io, "bossShell", bossShell);
  engine::field(io, "highStriker", highStriker);
  engine::field(io, "kickingBossShellCamera", kickingBossShellCamera);
  engine::field(io, "brakingTrigger", brakingTrigger);
  engine::field(io, "endgameTrigger", endgameTrigger);
  engine::field(io, "bossSpawnPos", bossSpawnPos);
  engine::field(io, "treasureSpawnPos", treasureSpawnPos);
  engine::field(io, "bossStandPos", bossStandPos);
  engine::field(io, "playerStandPos", playerStandPos);
  engine::field(io, "playerFightingTreasureStandPos", playerFightingTreasureStandPos);
  engine::field(io, "playerInElevatorPos", playerInElevatorPos);
  engine::field(io, "playerIInHighStrikerPos", playerIInHighStrikerPos);
  engine::field(io, "onTapToPlay", onTapToPlay);
}

EndgameHandler* EndgameHandler::Instance() {
  return Runner::Core::SceneLocalInstance<EndgameHandler>();
}

void EndgameHandler::awake() {
  Runner::Core::RegisterSceneLocal(*this);
  // The high striker rises only after the boss's death in its finale.
  if (auto* s = highStriker.get()) {
    s->transform().setLocalScale(glm::vec3(0.f));
    s->gameObject().setActive(false);
  }
}

void EndgameHandler::onEnable() {
  // Joined while enabled and left in onDisable, so a disabled director is not found among the
  // peers; a new join needs its matching leave.
  engine::joinPeers<IEndgameScenarioSource>(*this);
  engine::joinPeers<IEndgameDirector>(*this);
  engine::joinPeers<IEndgameCameraTargets>(*this);
  if (onTapToPlay) onTapToPlay->AddListener(this, &EndgameHandler::OnTapToPlay);
}

void EndgameHandler::onDisable() {
  engine::leavePeers<IEndgameScenarioSource>(*this);
  engine::leavePeers<IEndgameDirector>(*this);
  engine::leavePeers<IEndgameCameraTargets>(*this);
  if (onTapToPlay) onTapToPlay->RemoveListener(this, &EndgameHandler::OnTapToPlay);
}

void EndgameHandler::start() {
  auto* gm = GameMaster::Instance();
  // Must come before createBoss, which switches on the scenario. Without a state machine or a
  // level value, level 1 applies, which is the boss shell.
  scenario_ = ScenarioForLevel(gm && gm->currentFakeLevel ? gm->currentFakeLevel->Value() : 1);
  createBoss();
  hideProps();
}

void EndgameHandler::createBoss() {
  auto* container = bossContainer.get();
  if (!container) return;
  switch (scenario_) {
    case ENDGAME_SCENARIO::TREASURE:
      container->GenerateTreasure();
      break;
    case ENDGAME_SCENARIO::HIGH_STRIKER:
      container->GenerateUsualBoss();
      // Shown after the boss's death.
      if (auto* s = highStriker.get()) s->gameObject().setActive(false);
      break;
    case ENDGAME_SCENARIO::PRINCESS:
      container->GenerateUsualBoss();
      break;
    case ENDGAME_SCENARIO::BOSS_SHELL:
      container->GenerateUsualBoss();
      dressBossShell();
      break;
  }
}

// The shell the hero kicks is the boss's own: its mesh, in the boss's material.
void EndgameHandler::dressBossShell() {
  // Needs the boss that createBoss has just generated; with no boss or no shell the prop keeps its
  // own look.
  auto* shell = bossShell.get();
  auto* boss = bossContainer ? bossContainer->BossController() : nullptr;
  if (!shell || !boss) return;
  auto* shellMesh = shell->gameObject().getComponentInChildren<engine::MeshRenderer>(true);
  // The renderer is looked for under the animator's object where there is one, otherwise under the
  // boss itself.
  auto* model = boss->selfAnimator ? &boss->selfAnimator->gameObject() : &boss->gameObject();
  auto* bossMesh = model->getComponentInChildren<engine::MeshRenderer>(true);
  if (!shellMesh) return;
  shellMesh->primitive = boss->bossShellMesh;
  // Without a boss renderer the shell still gets the boss's mesh but keeps its own material and
  // texture.
  if (bossMesh) {
    shellMesh->material() = bossMesh->material();
    shellMesh->texture = bossMesh->texture;
  }
}

void EndgameHandler::hideProps() {
  _oriLocalScale.clear();
  for (auto& o : hiddenObjectsOnInit) {
    auto* g = o.get();
    // A missing object still pushes a scale, which keeps both lists matched by index. This must
    // run while the props have their full size: a prop of scale 2 is stored as 2 and then set to
    // 0, and a second pass would store the 0.
    _oriLocalScale.push_back(g ? g->transform().localScale() : glm::vec3(1.f));
    if (g) g->transform().setLocalScale(glm::vec3(0.f));
  }
}

void EndgameHandler::OnTapToPlay() { startCoroutine(GrowPropsBack()); }

engine::Coroutine EndgameHandler::GrowPropsBack() {
  co_await engine::WaitForSeconds{1.25f};
  // The second bound covers scales that hideProps has not filled. The props start growing 1.25 s
  // after the tap and reach full size 1 s later.
  for (size_t i = 0; i < hiddenObjectsOnInit.size() && i < _oriLocalScale.size(); ++i)
    if (auto* g = hiddenObjectsOnInit[i].get()) engine::tween::scaleTo(*g, _oriLocalScale[i], 1.f);
}

void EndgameHandler::OnEndgameTriggering() {
  if (auto* b = bossContainer.get()) b->OnEndgameTriggering();
}

void EndgameHandler::OnEndgameFightingResulted(bool winning) {
  auto* gm = GameMaster::Instance();
  // A loss goes to the state machine and the camera, and returns before the hero or the card is
  // called.
  if (!winning) {
    if (gm) gm->OnEndgameLosing();
    if (auto* cams = CamerasController::Instance()) cams->OnEndgameLosing();
    return;
  }
  if (gm) gm->OnEndgameWinning();
  if (auto* pc = PlayerController::Instance()) pc->OnEndgameAfterFighting();
  // Comes after OnEndgameWinning because, with no reward left, the card reports the finished win
  // to GameMaster within this same call.
  if (scenario_ == ENDGAME_SCENARIO::TREASURE)
    if (auto* card = CardThrower::Instance()) card->OnBeingThrowed();
}

::IBossContainer* EndgameHandler::BossContainer() { return bossContainer.get(); }

engine::Transform* EndgameHandler::BossContainerTransform() {
  return bossContainer ? &bossContainer->transform() : nullptr;
}

BOSS_TYPE EndgameHandler::CameraBossType() const {
  return bossContainer ? bossContainer->BossType() : BOSS_TYPE::USUAL_BOSS;
}

engine::Transform* EndgameHandler::HighStrikerFollower() {
  return highStriker ? highStriker->GetFollowerForCamera() : nullptr;
}

void EndgameHandler::EnterHighStriker() {
  if (auto* s = highStriker.get()) s->OnEnterHighStriker();
}

void EndgameHandler::StartJailScenario() {
  if (auto* j = jail.get()) j->StartScenario();
}

void EndgameHandler::PrincessStartMoving() {
  // The princess is reached through the jail, so a missing jail or princess makes the call do
  // nothing.
  auto* j = jail.get();
  if (auto* p = j ? j->princessController.get() : nullptr) p->OnStartMoving();
}

void EndgameHandler::PrincessStoppedMoving() {
  auto* j = jail.get();
  if (auto* p = j ? j->princessController.get() : nullptr) p->OnStoppedMoving();
}

void EndgameHandler::KickBossShell() {
  if (auto* s = bossShell.get()) s->OnBeingKicked();
}
