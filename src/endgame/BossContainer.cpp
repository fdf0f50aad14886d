/*
 * Runs the boss from creation to finale. A generate call creates the boss under this container,
 * OnEndgameTriggering sets its health and starts the entry, and update then drives the fight.
 * Attacks form a loop: TryToAttack clears strikable_ and plays a clip, the clip's event calls
 * OnHittedPlayer, and that sets strikable_ again with a cooldown. Player hits only lower
 * currentHp_; update notices zero, calls Die and reports the result. The dying clip's events then
 * lead to OnTurtleBossKneeled and OnTurtleBossCompletelyDied, which stage the finale chosen by the
 * director.
 */
#include "endgame/BossContainer.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "core/Utilities.h"
#include "endgame/BossHighStriker.h"
#include "endgame/BossShell.h"
#include "endgame/EndgameHandler.h"
#include "endgame/EndgameJail.h"
#include "endgame/TreasureBossVfx.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/tween/scene/SceneTweens.h"
#include "flow/GameMaster.h"
#include "player/Effects.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"

namespace {
SoundManager* sound() { return SoundManager::instance(); }
CamerasController* cams() { return CamerasController::Instance(); }
EndgameHandler* director() { return EndgameHandler::Instance(); }
}  // namespace

void BossContainer::reflect(engine::FieldIO& io) {
  engine::field(io, "usualBossTemplates", usualBossTemplates);
  engine::field(io, "treasureBossTemplates", treasureBossTemplates);
  engine::field(io, "bossRotation", bossRotation);
  engine::field(io, "bossScale", bossScale);
  engine::field(io, "treasureScale", treasureScale);
  engine::field(io, "Attack", Attack);
  // The content key is "MaxHits" although the field is maxHits; content depends on the key's
  // spelling.
  engine::field(io, "MaxHits", maxHits);
  engine::field(io, "attackCooldownTime", attackCooldownTime);
  engine::field(io, "beHittedAnimDuration", beHittedAnimDuration);
  engine::field(io, "jumpingCurve", jumpingCurve);
  engine::field(io, "jumpDownFX", jumpDownFX);
  engine::field(io, "attackFX1", attackFX1);
  engine::field(io, "attackFX2", attackFX2);
  engine::field(io, "disappearingSmokeFX", disappearingSmokeFX);
  engine::field(io, "hittedPlayerFeedback", hittedPlayerFeedback);
  engine::field(io, "bossLandingFeedback", bossLandingFeedback);
  engine::field(io, "animAttackBoss", animAttackBoss);
}

void BossContainer::onEnable() {
  // The channel is how an attack's configured action comes back here for its camera shake and
  // effect.
  if (animAttackBoss) animAttackBoss->AddListener(this, &BossContainer::OnAnimAttackBoss);
}

void BossContainer::onDisable() {
  if (animAttackBoss) animAttackBoss->RemoveListener(this, &BossContainer::OnAnimAttackBoss);
}

float BossContainer::now() const { return engine::Engine::get().time().time(); }

BOSS_TYPE BossContainer::BossType() const {
  auto* b = bossController_.get();
  // Without a boss the type reads as USUAL_BOSS, so code that branches on it takes the usual path,
  // and the animation calls do nothing.
  return b ? b->bossType : BOSS_TYPE::USUAL_BOSS;
}

engine::animation::Animator* BossContainer::bossAnimator() const {
  auto* b = bossController_.get();
  return b ? b->selfAnimator.get() : nullptr;
}

void BossContainer::crossFade(const char* state, float duration) const {
  if (auto* a = bossAnimator()) a->crossFade(state, duration);
}

// --- Creating the boss ---

void BossContainer::GenerateUsualBoss() {
  auto* d = director();
  // Without a director or a spawn point the container stays where it is and the boss is created
  // there.
  generate(usualBossTemplates, d ? d->bossSpawnPos.get() : nullptr, bossScale, false);
}

void BossContainer::GenerateTreasure() {
  auto* d = director();
  generate(treasureBossTemplates, d ? d->treasureSpawnPos.get() : nullptr, treasureScale, true);
}

void BossContainer::generate(const std::vector<std::shared_ptr<engine::Template>>& templates,
                             engine::GameObject* spawn, float scale, bool treasure) {
  if (templates.empty()) {
    spdlog::error("boss container \"{}\": no {} boss template", gameObject().name(),
                  treasure ? "treasure" : "usual");
    return;
  }
  // The index relies on range leaving out its upper bound: three templates give 0, 1 or 2.
  const auto& tpl =
      templates[size_t(engine::Engine::get().random().range(0, int(templates.size())))];
  if (!tpl) {
    spdlog::error("boss container \"{}\": an empty boss template", gameObject().name());
    return;
  }
  // The container moves first, because the boss is then created at the container's position and as
  // its child.
  if (spawn) transform().setPosition(spawn->transform().position());
  // glm::quat takes w first, so this is the identity rotation; the facing comes from bossRotation
  // on the container below.
  auto& boss = engine::instantiate(*tpl, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f),
                                   &transform());
  boss.transform().setLocalScale(glm::vec3(scale));
  transform().setRotation(bossRotation);
  auto* controller = boss.getComponentInChildren<::BossController>(true);
  if (!controller) {
    spdlog::error("boss template \"{}\" has no BossController", tpl->name());
    return;
  }
  // Later calls reach the boss through this reference, so its type, animator and effects are
  // unavailable until it is set.
  bossController_ = controller->ref<::BossController>();
  if (treasure) controller->SetTreasureBossVfx(boss.getComponentInChildren<TreasureBossVfx>(true));
}

// --- The entry ---

void BossContainer::OnEndgameTriggering() {
  auto* pc = PlayerController::Instance();
  auto* striker = pc ? pc->PlayerStriker() : nullptr;
  // Boss health is counted in the striker's endgameMaxHits, or 3 when there is no striker;
  // OnBeingHitByPlayer takes shares of this maximum.
  maxHp_ = currentHp_ = float(striker ? striker->endgameMaxHits : 3);
  startCoroutine(EntrySequence());
}

engine::Coroutine BossContainer::EntrySequence() {
  if (BossType() == BOSS_TYPE::TREASURE_BOSS) co_return;  // it never moves, never attacks
  co_await engine::WaitForSeconds{2.f};
  crossFade(Utilities::BOSS_SCARING_ANIMATION, 0.15f);
  if (auto* s = sound()) s->PlayEffectBossRoar();
  co_await engine::WaitForSeconds{3.f};
  if (auto* a = bossAnimator()) a->play(Utilities::BOSS_JUMPING_DOWN_ANIMATION);
  co_await engine::WaitForSeconds{0.125f};
  // The short wait before this lets the clip begin before the body leaves its place.
  jumpToStand();
  co_await engine::WaitForSeconds{2.5f};
  // Set last, so that the entry does not open the attack loop while the jump is still under way.
  strikable_ = true;
}

void BossContainer::jumpToStand() {
  auto* d = director();
  auto* stand = d ? d->bossStandPos.get() : nullptr;
  if (!stand) return;
  // The tween's end uses a reference instead of this, since the container may be gone by then.
  auto self = ref<BossContainer>();
  auto jump = engine::tween::jumpTo(gameObject(), stand->transform().position(), 8.f, 1, 1.f);
  // With no keys in the curve, the tween keeps its own default easing.
  if (!jumpingCurve.curve.keys().empty()) jump.setEase(jumpingCurve.curve);
  jump.onComplete([self] {
    if (auto* c = self.get()) PlayEffect(c->jumpDownFX);
  });
}

// Reached from the clip's landing event, not from the end of the jump tween, so this feedback and
// jumpDownFX are timed separately.
void BossContainer::OnBossLandingFeedback() {
  if (auto* f = bossLandingFeedback.get()) f->playFeedbacks();
  if (auto* c = cams()) c->ShakeCameraBossLanded();
  if (auto* s = sound()) s->PlayEffectBossSlam();
}

// --- The fight ---

void BossContainer::update() {
  auto* gm = GameMaster::Instance();
  // Outside the fighting mode neither deaths nor attacks are processed, so health that reaches
  // zero there waits until the mode is on.
  if (!gm || !gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) return;
  auto* pc = PlayerController::Instance();
  // A boss death wins over a hero death in the same frame; either report leaves the fight.
  if (currentHp_ <= 0.f && !isDeadProcessed_) {
    isDead_ = true;
    // Makes the death run once, even if the health is still zero on the next frame.
    isDeadProcessed_ = true;
    Die();
    if (auto* d = director()) d->OnEndgameFightingResulted(true);
  } else if (pc && pc->IsDead()) {
    if (auto* d = director()) d->OnEndgameFightingResulted(false);
  }
  // The mode is read again because a report above may just have ended the fight; without this the
  // boss could start a blow in the frame the hero died.
  if (!gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) return;
  if (!isDead_ && BossType() == BOSS_TYPE::USUAL_BOSS && pc && !pc->IsArmored()) TryToAttack();
}

void BossContainer::TryToAttack() {
  // Three conditions must all hold: the cooldown is over, no attack is in progress and fewer than
  // maxHits blows have landed.
  if (now() <= nextAttackTime_ || !strikable_ || doneHitsCount_ >= maxHits) return;
  // Cleared until the blow lands or the player hits the boss, so a second attack clip cannot start
  // over the first.
  strikable_ = false;
  // With the upper bound left out, 1 picks the slam and 2 the trample.
  const int pick = engine::Engine::get().random().range(1, 3);
  crossFade(pick == 1 ? Utilities::BOSS_ATTACKING_SLAM_DOWN_ANIMATION
                      : Utilities::BOSS_ATTACKING_TRAMPLE_DOWN_ANIMATION,
            0.1f);
}

void BossContainer::OnHittedPlayer() {
  // With maxHits at 4, an ordinary blow passes -0.25, so the fourth is the last that TryToAttack
  // allows. The max with 1 avoids a division by zero.
  if (auto* pc = PlayerController::Instance()) {
    pc->OnBeingHitByBoss();
    // A boss stronger than the hero knocks him out at once; otherwise each blow takes one of
    // the hero's MaxHits health points.
    if (Attack > float(pc->Attack()))
      pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
    else
      pc->ChangeCurrentHp(-1.f / float(std::max(maxHits, 1)));
  }
  strikable_ = true;
  // The cooldown runs from the moment the blow lands, not from the start of the clip.
  nextAttackTime_ = now() + attackCooldownTime;
  ++doneHitsCount_;
}

void BossContainer::OnAnimAttackBoss(const std::string& name) {
  if (auto* c = cams()) c->ShakeSmall();
  // The name is the text of the attack's configured action; anything but "Hand" gets the second
  // effect.
  PlayEffect(name == "Hand" ? attackFX1 : attackFX2);
}

void BossContainer::OnBeingHitByPlayer(float ratio, USUAL_BOSS_VULNERABLE_PART part) {
  // The ratio is signed and relative to full health: with a maximum of 4, a ratio of -0.25 takes
  // 1. Death is left to update, so this method never reports a result.
  currentHp_ = std::clamp(currentHp_ + maxHp_ * ratio, 0.f, maxHp_);
  if (BossType() == BOSS_TYPE::TREASURE_BOSS) {
    crossFade(Utilities::BOSS_TREASURE_BE_HIT_ANIMATION, 0.1f);
    return;
  }
  if (currentHp_ <= 0.f) return;  // its death follows; no be-hit animation
  static constexpr const char* kBeHit[] = {Utilities::BOSS_BE_HIT_UPPER_BODY_TRIGGER_ANIMATION,
                                           Utilities::BOSS_BE_HIT_CENTER_BODY_TRIGGER_ANIMATION,
                                           Utilities::BOSS_BE_HIT_LOWER_BODY_TRIGGER_ANIMATION};
  // The trigger order has to follow the enum's values: 0 upper, 1 center, 2 lower. Values outside
  // that range are clamped to the nearest end.
  if (auto* a = bossAnimator()) a->setTrigger(kBeHit[std::clamp(int(part), 0, 2)]);
  // A hit can cut off an attack before its event fires; without this strikable_ would stay false
  // and the boss would not attack again.
  strikable_ = true;
  // The later time wins. At 10 s with a 1 s be-hit time, a next attack due at 10.5 moves to 11,
  // while one due at 12 stays.
  nextAttackTime_ = std::max(nextAttackTime_, now() + beHittedAnimDuration);
}

void BossContainer::OnPlayerStartingPerformingAPerfectStrike() {
  // If the clip is cut before its blow event, strikable_ stays false until OnBeingHitByPlayer sets
  // it.
  crossFade(Utilities::BOSS_IDLE_ANIMATION, 0.15f);  // its attack is cut off
}

void BossContainer::ShowSlashedVFX(bool perfect, USUAL_BOSS_VULNERABLE_PART part) {
  auto* b = bossController_.get();
  if (!b) return;
  // A perfect strike plays the effect of every body part; otherwise the part selects one, and an
  // index beyond the list plays nothing.
  if (perfect) {
    for (auto& fx : b->beingHitFx) PlayEffect(fx);
  } else if (size_t(part) < b->beingHitFx.size()) {
    PlayEffect(b->beingHitFx[size_t(part)]);
  }
}

void BossContainer::PlayHittedPlayerFeedback() {
  if (auto* f = hittedPlayerFeedback.get()) f->playFeedbacks();
}

// --- The death, by finale ---

void BossContainer::Die() {
  auto* b = bossController_.get();
  if (!b) return;
  // The treasure needs no director: its opening clip and effects are the whole finale, so it
  // returns before the scenarios.
  if (b->bossType == BOSS_TYPE::TREASURE_BOSS) {
    crossFade(Utilities::BOSS_TREASURE_OPENNING_ANIMATION, 0.2f);
    if (auto* vfx = b->TreasureBossVfx()) vfx->OnTreasureBroken();
    return;
  }
  if (auto* s = sound()) s->PlayEffectBossDie();
  crossFade(Utilities::BOSS_DYING_ANIMATION, 0.2f);
  auto* d = director();
  if (!d) return;
  switch (d->CurrentEndgameScenario()) {
    case ENDGAME_SCENARIO::HIGH_STRIKER:
      // Only the cameras are prepared here; the striker itself appears once the boss has
      // disappeared.
      if (auto* c = cams()) c->OnPrePlayHighStriker();
      break;
    case ENDGAME_SCENARIO::PRINCESS:
      // The jail is switched on now so that it is present when OnTurtleBossKneeled moves it.
      if (auto* j = d->jail.get()) j->gameObject().setActive(true);
      castleStep();
      break;
    case ENDGAME_SCENARIO::BOSS_SHELL:
      if (auto* shell = d->bossShell.get()) shell->OnTurtleBossDying();
      castleStep();
      break;
    case ENDGAME_SCENARIO::TREASURE:
      break;
  }
}

// Shared by the princess and shell finales. It uses the director without a test, so callers must
// have checked it, as Die does.
void BossContainer::castleStep() {
  auto* d = director();
  if (auto* castle = d->fragileCastleAnimator.get()) {
    // The castle is activated before its animator is told to play, since it may have been inactive
    // until now.
    castle->gameObject().setActive(true);
    castle->play(Utilities::FRAGILE_CASTLE_CRUMBLING_ANIMATION);
  }
  if (auto* rig = d->kickingBossShellCamera.get())
    rig->Play(Utilities::BOSS_SHELL_FALLING_CAMERA_ANIMATION);
  if (auto* c = cams()) c->OnPreKickingBossShell();
}

void BossContainer::OnTurtleBossKneeled() {
  auto* d = director();
  if (!d) return;
  const auto scenario = d->CurrentEndgameScenario();
  // Every other scenario loses the castle background and crown, including the high striker, for
  // which Die starts no crumbling animation.
  if (scenario == ENDGAME_SCENARIO::TREASURE) return;
  SetEffectActive(d->castleBackground, false);
  SetEffectActive(d->crown, false);
  PlayEffect(d->castleCrumblingFX);
  if (auto* s = sound()) s->PlayEffectCastleCollapse();
  // Only the princess finale moves the jail, along Z in its own space.
  if (scenario == ENDGAME_SCENARIO::PRINCESS)
    if (auto* j = d->jail.get())
      engine::tween::moveAxisTo(j->gameObject(), engine::tween::Axis::Z, 35.5f, 1.2f,
                                engine::Space::Self);
}

void BossContainer::OnTurtleBossCompletelyDied() {
  PlayEffect(disappearingSmokeFX);
  // Hides the boss's object and not the container, which still has to run the finale below.
  if (auto* b = bossController_.get()) b->gameObject().setActive(false);
  auto* d = director();
  if (!d) return;
  switch (d->CurrentEndgameScenario()) {
    case ENDGAME_SCENARIO::HIGH_STRIKER:
      if (auto* striker = d->highStriker.get()) {
        striker->gameObject().setActive(true);
        // The player is looked up when the scaling ends instead of being captured now, as it may
        // be gone by then.
        engine::tween::scaleTo(striker->gameObject(), 1.f, 1.f).onComplete([] {
          auto* pc = PlayerController::Instance();
          if (auto* a = pc ? pc->PlayerAnimator() : nullptr)
            a->PlayAnimation(Utilities::PLAYER_PRE_JUMPING_ANIMATION, 0.1f);
        });
      }
      break;
    case ENDGAME_SCENARIO::PRINCESS:
      if (auto* c = cams()) c->OnElevatingToMeetPrincess();
      break;
    case ENDGAME_SCENARIO::BOSS_SHELL:
      if (auto* shell = d->bossShell.get()) {
        // The shell is made active before it is told of the death, so its handler runs on an
        // active object.
        shell->gameObject().setActive(true);
        shell->OnTurtleBossDied();
      }
      if (auto* s = sound()) s->PlayEffectTurtleBossShellBossTurn();
      break;
    // Nothing is left to do, because Die has already started the opening clip and its effects.
    case ENDGAME_SCENARIO::TREASURE:
      break;
  }
}
