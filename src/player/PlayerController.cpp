/*
 * Turns changes of the hero's power into its body size, label and effects, and runs dying,
 * reviving, chaos form and the endgame as coroutines. Power changes first, and UpdateSelfScale
 * then derives the size from it. A lethal hit only empties the health; update() notices that
 * during INGAME and starts a single death sequence, which endDeath() closes by raising the end
 * event and DoRevive() can undo. In the endgame OnEndgameTriggering takes the health from the
 * boss, BattleCrySequence leads into the fight, and OnEndgameAfterFighting picks the closing
 * scene. awake() and start() fill the companion references and starting size that the rest relies
 * on.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "core/Singletons.h"
#include "core/Utilities.h"
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/MaterialFlashFeedback.h"
#include "engine/physics_scene/Rigidbody.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/tween/scene/TweenSystem.h"
#include "flow/GameManager.h"
#include "flow/GameMaster.h"
#include "player/EndgameLinks.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerAttackDisplayer.h"
#include "player/PlayerDynamicCheckPoint.h"
#include "player/PlayerFeedbacks.h"
#include "player/PlayerIngameWardrobe.h"
#include "player/PlayerMover.h"
#include "player/PlayerStriker.h"
#include "player/PlayerVFX.h"
#include "player/ScaleTweenPlayer.h"
#include "services/analytics/Analytics.h"

namespace {
// Read in start() and written at the first counted kill. Renaming it would lose the flag in
// existing saves, so the first-kill event would be logged a second time for those players.
constexpr const char* kGotFirstAbsorbingKey = "gotFirstAbsorbing";
// The flash when the hero's size changes with its power: body and hat turn light for a moment.
constexpr const char* kFlashProperty = "_FillAmount";
constexpr float kFlashFillAmount = 0.6f;
constexpr float kFlashSeconds = 0.3f;
SoundManager* sound() { return SoundManager::instance(); }

// Moves a transform in a straight line at constant speed (world space). A body on it is held
// still meanwhile: placed anew each frame, it would otherwise gather gravity all along the walk
// and, at the end of a long one, drop through the floor at once.
void tweenPosition(engine::Transform& t, const glm::vec3& target, float duration,
                   std::weak_ptr<const void> life, engine::Ref<engine::Rigidbody> body) {
  // The tween runs on after this call returns, so it keeps a reference that is tested on each step
  // instead of the Transform& passed in. A hero destroyed halfway is then left alone.
  auto tr = t.gameObject().transformRef();
  engine::tween::tweens()
      .to([tr] { return tr ? tr->position() : glm::vec3(0.f); },
          [tr, body](glm::vec3 p) {
            if (tr) tr->setPosition(p);
            if (auto* b = body.get()) b->setVelocity(glm::vec3(0.f));
          },
          target, duration)
      .setEase(engine::tween::Ease::Linear)
      .setTarget(std::move(life));
}

void tweenLocalScale(engine::Transform& t, const glm::vec3& target, float duration,
                     std::weak_ptr<const void> life,
                     engine::tween::Ease ease = engine::tween::Ease::OutQuad) {
  auto tr = t.gameObject().transformRef();
  engine::tween::tweens()
      .to([tr] { return tr ? tr->localScale() : glm::vec3(1.f); },
          [tr](glm::vec3 s) {
            if (tr) tr->setLocalScale(s);
          },
          target, duration)
      .setEase(ease)
      .setTarget(std::move(life));
}
}  // namespace

// The straight curve from (0,0) to (1,1) makes size proportional to power between the two limits,
// unless reflect() brings in another curve.
PlayerController::PlayerController() {
  scalingCurve = ContentCurve(engine::tween::AnimationCurve::linear(0.f, 0.f, 1.f, 1.f));
}

void PlayerController::reflect(engine::FieldIO& io) {
  engine::field(io, "playerFeedbacks", playerFeedbacks);
  engine::field(io, "playerVFX", playerVFX);
  engine::field(io, "playerAttackDisplayer", playerAttackDisplayer);
  engine::field(io, "collectibleAttractiveBox", collectibleAttractiveBox);
  engine::field(io, "scalableParts", scalableParts);
  engine::field(io, "scalingCurve", scalingCurve);
  engine::field(io, "minScale", minScale);
  engine::field(io, "maxScale", maxScale);
  engine::field(io, "atkAtMinScale", atkAtMinScale);
  engine::field(io, "atkAtMaxScale", atkAtMaxScale);
  // The private attack_ goes under the key "Attack". start() takes whatever value it holds by then
  // as startingAttack_.
  engine::field(io, "Attack", attack_);
  engine::field(io, "onTapToPlayEvent", onTapToPlayEvent);
  engine::field(io, "onComboEvent", onComboEvent);
  engine::field(io, "onDefeatEvent", onDefeatEvent);
  engine::field(io, "onTransformingEvent", onTransformingEvent);
  engine::field(io, "_endgameCallUIEvent", _endgameCallUIEvent);
  engine::field(io, "CountdownEvent", CountdownEvent);
  engine::field(io, "CurrentAttackLevel", CurrentAttackLevel);
  engine::field(io, "CurrentIncomeLevel", CurrentIncomeLevel);
}

::PlayerMover* PlayerController::PlayerMover() const { return mover_.get(); }
::PlayerStriker* PlayerController::PlayerStriker() const { return striker_.get(); }
::PlayerAnimator* PlayerController::PlayerAnimator() const { return animator_.get(); }
::PlayerIngameWardrobe* PlayerController::PlayerIngameWardrobe() const { return wardrobe_.get(); }
PlayerDynamicCheckPoint* PlayerController::DynamicCheckPoint() const {
  return dynamicCheckPoint_.get();
}

float PlayerController::now() const { return engine::Engine::get().time().time(); }

// Picks the transform that carries the visible size: the animated model if there is one, otherwise
// the wardrobe object. It is null when neither is present, so callers must test it. The wardrobe
// is found only in start(), so the fallback does not work before that.
engine::Transform* PlayerController::model() const {
  if (auto* a = animator_.get(); a && a->selfAnimator) return &a->selfAnimator->transform();
  if (auto* w = wardrobe_.get()) return &w->transform();
  return nullptr;
}

engine::Transform* PlayerController::vfxRoot() const {
  auto* v = playerVFX.get();
  return v ? &v->transform() : nullptr;
}

PlayerController* PlayerController::Instance() {
  return Runner::Core::SceneLocalInstance<PlayerController>();
}

// Registration comes here so that Instance() can find the hero before start() runs. A companion
// that is absent leaves its reference empty, which is why the uses below test the pointer first.
void PlayerController::awake() {
  Runner::Core::RegisterSceneLocal(*this);
  if (auto* m = getComponent<::PlayerMover>()) mover_ = m->ref<::PlayerMover>();
  if (auto* s = getComponent<::PlayerStriker>()) striker_ = s->ref<::PlayerStriker>();
  if (auto* a = getComponent<::PlayerAnimator>()) animator_ = a->ref<::PlayerAnimator>();
}

// Each listener added here needs its match in onDisable(); otherwise a disabled hero would go on
// receiving events, and enabling it again would subscribe it twice.
void PlayerController::onEnable() {
  engine::joinPeers<IGameMasterPlayer>(*this);
  if (onTapToPlayEvent) onTapToPlayEvent->AddListener(this, &PlayerController::OnTapToPlay);
  if (CurrentAttackLevel)
    CurrentAttackLevel->AddListener(this, &PlayerController::OnUpdateAttackLevel);
  if (CurrentIncomeLevel)
    CurrentIncomeLevel->AddListener(this, &PlayerController::OnUpdateIncomeLevel);
}

void PlayerController::onDisable() {
  engine::leavePeers<IGameMasterPlayer>(*this);
  if (onTapToPlayEvent) onTapToPlayEvent->RemoveListener(this, &PlayerController::OnTapToPlay);
  if (CurrentAttackLevel)
    CurrentAttackLevel->RemoveListener(this, &PlayerController::OnUpdateAttackLevel);
  if (CurrentIncomeLevel)
    CurrentIncomeLevel->RemoveListener(this, &PlayerController::OnUpdateIncomeLevel);
}

// The order matters. The wardrobe is looked up first because model() may fall back on it, and the
// model's own scale is read before UpdateSelfScale starts to change it. That original scale
// becomes the threshold below which a hit kills.
void PlayerController::start() {
  if (transform().childCount() > 0) {
    if (auto* w = transform().child(0).gameObject().getComponent<::PlayerIngameWardrobe>())
      wardrobe_ = w->ref<::PlayerIngameWardrobe>();
  }
  if (auto* a = animator_.get(); a && mover_)
    a->SetRunningAnimationMultiplier(mover_->originRunningSpeedMultiplier);
  startingAttack_ = attack_;
  if (auto* label = playerAttackDisplayer.get()) label->UpdatePlayerPowerInstantly(attack_);
  // Fallback for a missing model or one scaled unevenly, where no single number describes the
  // size. A model at (0.8, 0.8, 0.8) gives 0.8, while one at (0.8, 1, 0.8) keeps 0.67.
  startingScale_ = 0.67f;
  if (auto* m = model()) {
    const glm::vec3 s = m->localScale();
    if (s.x == s.y && s.y == s.z) startingScale_ = s.x;
  }
  currentScale_ = startingScale_;
  UpdateSelfScale(0.1f, false);
  gotFirstAbsorbing_ = Runner::Core::SaveGame::Load(kGotFirstAbsorbingKey, false);
}

// Maps power to size in three steps: clamp it to the two power limits, normalise it, and send it
// through the curve into minScale..maxScale. With the header's defaults and the straight curve,
// power 51 gives t = 49 / 98 = 0.5 and a size of 0.6 + 1.4 * 0.5 = 1.3. Power 100 and above stays
// at 2. The method reads attack_, so callers change that first.
void PlayerController::UpdateSelfScale(float duration, bool flashing) {
  const float lo = float(atkAtMinScale), hi = float(atkAtMaxScale);
  // Equal or reversed limits would divide by zero or turn the range round, so they count as full
  // power.
  const float t = hi > lo ? (std::clamp(float(attack_), lo, hi) - lo) / (hi - lo) : 1.f;
  const float s = std::clamp(scalingCurve.Evaluate(t), 0.f, 1.f);
  currentScale_ = minScale + (maxScale - minScale) * s;

  if (auto* label = playerAttackDisplayer.get()) label->UpdatePanelSizeAndPos();
  if (auto* v = vfxRoot()) v->setLocalScale(glm::vec3(currentScale_));
  // In chaos form the scalable parts drive the body's size, and a tween here would fight them.
  // currentScale_ is still updated, so power won meanwhile is not lost.
  if (!isInChaosForm_) {
    if (auto* m = model())
      tweenLocalScale(*m, glm::vec3(currentScale_), duration, weak_from_this());
  }
  if (!scalableParts.empty()) {
    if (auto* part = scalableParts.front().get()) {
      // Room left up to the maximum. The first part's animations are aimed at 30% and 60% of it,
      // so a big hero swells less and never passes maxScale. At size 1.3 the room is 0.7 and the
      // targets are 1.51 and 1.72. Resetting "from" lets the backward play end at the size for the
      // current power.
      const float room = maxScale - currentScale_;
      if (part->animations.size() > 0) {
        part->animations[0].from = currentScale_;
        part->animations[0].to = currentScale_ + 0.3f * room;
      }
      if (part->animations.size() > 1) part->animations[1].to = currentScale_ + 0.6f * room;
    }
  }
  if (flashing) FlashBodyAndHat();
}

// Builds the feedback player on the first call and reuses it afterwards; only the target list
// changes between flashes. Without a wardrobe there is nothing to light up, so nothing is created.
void PlayerController::FlashBodyAndHat() {
  using engine::feedback::MaterialFlashFeedback;
  auto* wardrobe = wardrobe_.get();
  if (!wardrobe) return;
  if (!flash_) {
    auto& player = gameObject().addComponent<engine::feedback::FeedbackPlayer>();
    auto& f = player.add<MaterialFlashFeedback>();
    f.property = kFlashProperty;
    f.value = kFlashFillAmount;
    f.hold = kFlashSeconds;
    f.hasRestore = true;
    f.restoreValue = 0.f;
    flash_ = player.ref<engine::feedback::FeedbackPlayer>();
  }
  // The cast holds because the flash is the first feedback added to this player. Another feedback
  // put in front of it would make the cast wrong.
  auto& flash = static_cast<MaterialFlashFeedback&>(*flash_->feedbacks.front().element);
  // Whatever the hero wears now: the body and every piece of the hat.
  flash.targets.clear();
  if (auto* body = wardrobe->bodyRenderer.get()) flash.targets.push_back(body->gameObject().ref());
  if (auto* hat = wardrobe->CurrentHat())
    for (auto* r : hat->getComponentsInChildren<engine::MeshRenderer>())
      flash.targets.push_back(r->gameObject().ref());
  flash_->playFeedbacks();
}

// Adds the bought attack level to the power once, as the run starts. Level 0 adds nothing. The
// level comes from the shared variable when there is one and from the GameManager otherwise, but
// its worth is always asked of the GameManager, so without one the power stays as it is.
void PlayerController::OnTapToPlay() {
  auto* gm = Runner::Core::GameManager::Instance();
  const int level =
      CurrentAttackLevel ? CurrentAttackLevel->Value() : (gm ? gm->GetAttackLevel() : 0);
  if (level != 0 && gm) {
    attack_ += gm->GetAttackLevelValue(level);
    UpdateSelfScale(0.4f, false);
    if (auto* label = playerAttackDisplayer.get()) label->UpdatePlayerPowerOverTime(attack_, 0.4f);
  }
  if (auto* m = mover_.get()) m->OnTapToPlay();
  if (auto* label = playerAttackDisplayer.get()) label->ToggleDisplaying(true);
}

// --- Damage, death and revive ---

void PlayerController::TakeFatalDamage(DYING_TYPE type) {
  auto* gm = GameMaster::Instance();
  const bool falling = type == DYING_TYPE::FALLING_DOWN;
  if ((!falling && isInChaosForm_) || isDead_ || isArmored_ || !gm ||
      gm->CurrentGameState() != GAME_STATE::INGAME)
    return;
  // currentScale_ is the size the hero is heading for, not the tweened one, so a second hit during
  // the shrink is judged by the halved power. With default limits, the straight curve and a
  // starting scale of 0.67, power 20 (size 0.86) drops to 10 (0.71), then to 5 (0.64), and the
  // third hit kills.
  if (!falling && attack_ != 0 && currentScale_ > startingScale_) {
    // A grown hero survives the hit with half its power.
    attack_ /= 2;
    if (auto* label = playerAttackDisplayer.get()) label->UpdatePlayerPowerOverTime(attack_, 0.5f);
    UpdateSelfScale(0.5f, true);
    return;
  }
  currentHp_ = 0.f;
  dyingType_ = type;
}

// The ratio is a share of maxHp_, negative for damage. With maxHp_ 5, a ratio of -0.2 takes one
// point. Armour blocks healing as well as damage.
void PlayerController::ChangeCurrentHp(float ratio) {
  if (isArmored_) return;
  currentHp_ = std::clamp(currentHp_ + maxHp_ * ratio, 0.f, maxHp_);
}

// A shorter armour never cuts a longer one short. With armour until second 10, a call at second 8
// for 1 second leaves the end at 10, while one for 5 seconds moves it to 13.
void PlayerController::BeArmoredTemporarily(float duration) {
  const float end = now() + duration;
  if (!isArmored_ || end > armorExpirationTime_) armorExpirationTime_ = end;
  isArmored_ = true;
}

void PlayerController::update() {
  if (isArmored_ && now() >= armorExpirationTime_) isArmored_ = false;
  auto* gm = GameMaster::Instance();
  // The health stays at zero for as long as the hero is dead, so isDeadProcessed_ is what keeps
  // this from starting a new death every frame.
  if (gm && gm->CurrentGameState() == GAME_STATE::INGAME && currentHp_ <= 0.f && !isDeadProcessed_)
    processDeath();
}

// Runs the steps common to both kinds of death, then starts the matching sequence. Its handle is
// kept because DoRevive() may have to stop it midway.
void PlayerController::processDeath() {
  isDead_ = true;
  if (auto* a = animator_.get()) a->SetIsDead(true);
  isDeadProcessed_ = true;
  if (auto* m = mover_.get()) m->ChangeMovementSpeed(0.f, -100.f, false);
  if (auto* gm = GameMaster::Instance()) gm->OnPlayerDying();
  if (auto* label = playerAttackDisplayer.get()) label->ToggleDisplaying(false);
  if (auto* s = sound()) s->MuteBackgourndMusic();
  if (auto* f = playerFeedbacks.get()) PlayerFeedbacks::Play(f->dyingFeedback);
  if (dyingType_ == DYING_TYPE::FALLING_DOWN) {
    deathSequence_ = startCoroutine(FallDeathSequence());
  } else {
    deathSequence_ = startCoroutine(KnockBackDeathSequence());
  }
}

engine::Coroutine PlayerController::FallDeathSequence() {
  if (auto* s = sound()) s->PlayEffectDieFall();
  // Raised at once, so the end screen can come up while the hero is still dropping. A revive can
  // therefore arrive before this coroutine has finished; the knock-back version waits two seconds
  // before it gets here.
  endDeath();
  co_await engine::WaitForSeconds{0.5f};
  if (auto* s = sound()) s->PlayEffectDieYell();
  co_await engine::WaitForSeconds{2.f};
  if (auto* m = mover_.get()) m->StopFallingOnDieing();
}

engine::Coroutine PlayerController::KnockBackDeathSequence() {
  if (auto* s = sound()) {
    s->PlayEffectDieKnockBack();
    s->PlayEffectDieYell();
  }
  if (auto* v = playerVFX.get()) v->OnDeath();
  co_await engine::WaitForSeconds{2.f};
  endDeath();
}

// Reports the death and whether a revive is on offer. The offer is copied first because the flag
// is used up at the end: the first death raises state 0, a later one in the same level raises -1.
void PlayerController::endDeath() {
  const bool offered = secondChanceAvailable_;
  auto* gm = GameMaster::Instance();
  if (gm) gm->OnPlayerDied(offered);
  if (_endgameCallUIEvent) {
    EndGameEvent e;
    e.state = offered ? 0 : -1;
    if (gm) e.claimReward = gm->IngameRewards();
    _endgameCallUIEvent->Raise(e);
  }
  if (offered) secondChanceAvailable_ = false;  // one revive per level
}

void PlayerController::DoRevive() {
  // A fall still settling must not freeze the revived hero afterwards.
  stopCoroutine(deathSequence_);
  startCoroutine(ReviveSequence());
}

engine::Coroutine PlayerController::ReviveSequence() {
  // Repeated here because DoRevive() may have stopped the fall sequence before it reached its own
  // call, 2.5 seconds in.
  if (auto* m = mover_.get()) m->StopFallingOnDieing();
  // Place, lane and power go back together to the last checkpoint. A hero who passed it with power
  // 40 and died with 10 returns with 40. Without a checkpoint it revives where it is, with the
  // power it has. The 0.2 lift starts it slightly above the respawn point.
  if (auto* cp = dynamicCheckPoint_.get()) {
    transform().setPosition(cp->RespawnPoint().position() + glm::vec3(0.f, 0.2f, 0.f));
    transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* m = mover_.get()) m->CurrentLane = cp->targetLane;
    attack_ = savedAttack_;
  }
  UpdateSelfScale(0.1f, false);
  if (auto* label = playerAttackDisplayer.get()) {
    label->UpdatePlayerPowerInstantly(attack_);
    label->ToggleDisplaying(true);
  }
  if (auto* a = animator_.get()) {
    a->ResetAnimatorTrigger();
    a->PlayAnimation(Utilities::PLAYER_IDLE_ANIMATION, 0.2f);
  }
  isDead_ = false;
  if (auto* a = animator_.get()) a->SetIsDead(false);
  // Health has to be full again by the time isDeadProcessed_ is cleared and the countdown first
  // waits. Otherwise update() would find an empty health bar and process another death.
  currentHp_ = maxHp_;
  isDeadProcessed_ = false;

  // Raises 3, 2 and 1 at intervals of 0.7 seconds, then 0, so the hero stands idle for 2.1
  // seconds. Running and OnPlayerRevived() come only after that.
  for (int count = 3; count >= 1; --count) {
    if (CountdownEvent) CountdownEvent->Raise(count);
    co_await engine::WaitForSeconds{0.7f};
  }
  if (CountdownEvent) CountdownEvent->Raise(0);

  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_RUNNING_ANIMATION, 0.2f);
  if (auto* m = mover_.get()) {
    m->ChangeMovementSpeed(1.f, -100.f, true);
    m->OnRevived();
  }
  if (auto* gm = GameMaster::Instance()) gm->OnPlayerRevived();
}

// Position and power are remembered as a pair, so reviving cannot mix the place of one checkpoint
// with the power of another.
void PlayerController::GotCheckPoint(PlayerDynamicCheckPoint& cp) {
  dynamicCheckPoint_ = cp.ref<PlayerDynamicCheckPoint>();
  savedAttack_ = attack_;
}

// --- Kill streaks, gates, fights, chaos form ---

void PlayerController::OnSlayedOnWayEnemy() {
  ++slayedEnemies_;
  const float t = now();
  currentStreak_ = t <= streakExpireTime_ ? currentStreak_ + 1 : 1;
  auto* cfg = Runner::Core::GameConfig::Instance();
  streakExpireTime_ = t + (cfg ? cfg->comboConfig.timeCombo : 2.f);
  if (onDefeatEvent) onDefeatEvent->Raise(std::string());

  if (currentStreak_ == 2 || currentStreak_ == 3) {
    if (onComboEvent)
      onComboEvent->Raise(currentStreak_ == 2 ? ComboEnum::DOUBLE_KILL : ComboEnum::TRIPLE_KILL);
  } else if (cfg) {
    // Any streak other than 2 or 3 is rated by total kills. The walk goes from the end and stops
    // at the first threshold reached, so the list has to be in ascending order for the highest one
    // to win. With thresholds 5, 10 and 20, twelve kills raise the combo of 10.
    const auto& list = cfg->comboConfig.comboEnemyQuantity;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (slayedEnemies_ >= it->enemyCount) {
        if (onComboEvent) onComboEvent->Raise(it->combo);
        break;
      }
    }
  }

  auto* gm = GameMaster::Instance();
  if (gm && gm->currentFakeLevel && gm->currentFakeLevel->Value() == 1 && !gotFirstAbsorbing_) {
    Analytics::LogEvent("Behaviour_kill_enemy_first_time");
    gotFirstAbsorbing_ = true;
    Runner::Core::SaveGame::Save(kGotFirstAbsorbingKey, true);
  }
}

void PlayerController::OnBeingEmpowered(EMPOWERING_TYPE type, int value) {
  // Types other than ADD multiply. Power 20 with value 3 gives a gain of 40 and a total of 60.
  // Working with the gain lets the pop-up show what was won and lets the effect tell growth from
  // loss; a gain of zero counts as growth.
  const int gain = type == EMPOWERING_TYPE::ADD ? value : attack_ * (value - 1);
  attack_ += gain;
  if (auto* f = playerFeedbacks.get()) PlayerFeedbacks::Play(f->empoweringFeedback);
  auto* label = playerAttackDisplayer.get();
  if (label) label->UpdatePlayerPowerInstantly(attack_);
  UpdateSelfScale(0.6f, true);
  if (label) label->OnAbsorbingAttack(gain);
  if (auto* v = playerVFX.get()) v->OnAttackChanged(gain >= 0);
}

// Shows a power that has already been changed, for instance through SetAttack(); it does not alter
// attack_ itself. Label and body take the same time, so they arrive together.
void PlayerController::RescaleOnFightingOnWayEnemy(float duration) {
  if (auto* label = playerAttackDisplayer.get())
    label->UpdatePlayerPowerOverTime(attack_, duration);
  UpdateSelfScale(duration, true);
}

void PlayerController::OnContactInChaosForm() {
  if (auto* f = playerFeedbacks.get()) PlayerFeedbacks::Play(f->contactInChaosFormFeedback);
}

void PlayerController::OnKeyCollected() {
  if (auto* f = playerFeedbacks.get()) PlayerFeedbacks::Play(f->keyCollectedFeedback);
}

void PlayerController::OnCollectedMushroom(float duration, float speedRatio) {
  // A second mushroom restarts the form rather than letting the first one end it early.
  stopCoroutine(chaosSequence_);
  chaosSequence_ = startCoroutine(ChaosFormSequence(duration, speedRatio));
}

// Switches the form on, waits, and undoes each step. Stopping the coroutine during the wait skips
// the undoing, so the form stays on until a new run finishes.
engine::Coroutine PlayerController::ChaosFormSequence(float duration, float speedRatio) {
  isInChaosForm_ = true;
  if (auto* m = mover_.get()) m->ChangeMovementSpeed(speedRatio, duration, false);
  for (auto& p : scalableParts)
    if (auto* part = p.get()) part->PlayForward();
  if (auto* f = playerFeedbacks.get()) PlayerFeedbacks::Play(f->mushroomCollectedFeedback);
  if (auto* label = playerAttackDisplayer.get()) label->SetPanelToMax();
  if (auto* box = collectibleAttractiveBox.get()) box->setActive(true);
  if (auto* v = playerVFX.get()) v->OnMetamorphosising();
  // The same event announces both entering and leaving. The flag is changed before each raise, so
  // a listener can tell them apart through IsInChaosForm().
  if (onTransformingEvent) onTransformingEvent->Raise();
  if (auto* a = animator_.get()) a->SetIsInChaosForm(true);

  co_await engine::WaitForSeconds{duration};

  isInChaosForm_ = false;
  for (auto& p : scalableParts)
    if (auto* part = p.get()) part->PlayBackward();
  // The flag is already cleared, and UpdateSelfScale has kept currentScale_ current throughout, so
  // the panel leaves its maximum for the size that fits the power now.
  if (auto* label = playerAttackDisplayer.get()) label->UpdatePanelSizeAndPos();
  if (auto* box = collectibleAttractiveBox.get()) box->setActive(false);
  if (auto* v = playerVFX.get()) v->OnRegressing();
  if (onTransformingEvent) onTransformingEvent->Raise();
  if (auto* a = animator_.get()) a->SetIsInChaosForm(false);
}

// Plays the effect only. The level's power is added in OnTapToPlay(), so upgrades bought before
// the run are not counted twice.
void PlayerController::OnUpdateAttackLevel() {
  if (auto* v = playerVFX.get()) v->OnAttackChanged(true);
}

void PlayerController::OnUpdateIncomeLevel() {
  if (auto* v = playerVFX.get()) v->OnIncomeChanged(true);
}

// --- Endgame ---

void PlayerController::OnBrakingBeforeBossArea() {
  if (auto* v = playerVFX.get()) v->OnStartBraking();
  if (auto* s = sound()) s->PlayEffectBrake();
  if (auto* a = animator_.get()) {
    a->PlayAnimation(Utilities::PLAYER_BRAKING_ANIMATION, 0.1f);
    a->SetRunningAnimationMultiplier(1.f);
  }
  if (auto* m = mover_.get()) {
    m->ChangeMovementSpeed(0.5f, -100.f, false);
    m->LockInputTemporarily(1.f);
  }
}

void PlayerController::OnEndgameTriggering() {
  secondChanceAvailable_ = false;  // no revive in the endgame
  // Health now counts boss hits: for a boss with 5 hits both values become 5. Without a boss they
  // stay as they were.
  if (auto* boss = EndgameBoss(*this)) maxHp_ = currentHp_ = float(boss->MaxHits());
  if (auto* label = playerAttackDisplayer.get()) label->ToggleDisplaying(false);
  if (auto* s = sound()) s->PlayMusicBoss();
  if (auto* st = striker_.get()) st->StartEndgameBattleCry();
  if (auto* m = mover_.get()) m->StartEndgameBattleCry();
  startCoroutine(BattleCrySequence());
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_IDLE_ANIMATION, 0.2f);
}

void PlayerController::StartEndgameFighting() {
  if (auto* st = striker_.get()) st->StartEndgameFighting();
}

// Hands over the mover's rigidbody so its velocity is cleared along the way. Without a mover or
// body, the empty reference makes the tween move the transform alone.
void PlayerController::moveTo(const glm::vec3& target, float duration) {
  auto* mover = mover_.get();
  auto* body = mover ? mover->Rb() : nullptr;
  tweenPosition(transform(), target, duration, weak_from_this(),
                body ? body->ref<engine::Rigidbody>() : engine::Ref<engine::Rigidbody>());
}

// Leads from the battle cry into the fight. The treasure boss takes 3.5 + 0.8 = 4.3 seconds, other
// bosses 5 + 0.5 + 1 = 6.5. The boss type is read before the first wait, so no boss pointer is
// held across it.
engine::Coroutine PlayerController::BattleCrySequence() {
  auto* boss = EndgameBoss(*this);
  const bool treasure = boss && boss->BossType() == BOSS_TYPE::TREASURE_BOSS;
  co_await engine::WaitForSeconds{treasure ? 3.5f : 5.f};

  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_RUNNING_ANIMATION, 0.15f);
  const float walk = treasure ? 0.8f : 0.5f;
  if (auto* d = EndgameDirector(*this)) {
    if (auto* place = treasure ? d->PlayerFightingTreasureStandPos() : d->PlayerStandPos())
      moveTo(place->position(), walk);
  }
  // Waits exactly as long as the walk, so the idle pose and fighting size come on arrival.
  co_await engine::WaitForSeconds{walk};

  // A fixed fighting size, whatever the power.
  if (auto* m = model()) m->setLocalScale(glm::vec3(1.25f));
  if (auto* v = vfxRoot()) v->setLocalScale(glm::vec3(1.25f));
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_IDLE_ANIMATION, 0.15f);
  if (!treasure) co_await engine::WaitForSeconds{1.f};
  if (auto* gm = GameMaster::Instance()) gm->OnEndgameFightingTriggering();
}

void PlayerController::OnBeingHitByBoss() {
  if (isArmored_) return;
  if (auto* v = playerVFX.get()) v->OnBeingHitted();
  if (auto* st = striker_.get()) st->OnBeingHitByBoss();
}

void PlayerController::OnEndgameAfterFighting() {
  auto* d = EndgameDirector(*this);
  // Without a director the treasure ending is played, which needs nothing from it.
  switch (d ? d->CurrentEndgameScenario() : ENDGAME_SCENARIO::TREASURE) {
    case ENDGAME_SCENARIO::TREASURE:
      startCoroutine(TreasureDance());
      break;
    case ENDGAME_SCENARIO::HIGH_STRIKER:
      startCoroutine(HighStrikerWalk());
      break;
    case ENDGAME_SCENARIO::PRINCESS:
      startCoroutine(PrincessRescue());
      break;
    case ENDGAME_SCENARIO::BOSS_SHELL:
      startCoroutine(BossShellKick());
      break;
  }
}

engine::Coroutine PlayerController::TreasureDance() {
  co_await engine::WaitForSeconds{1.5f};
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_WINNING_ANIMATION, 0.15f);
  if (auto* s = sound()) s->PlayEffectUIVictory();
}

engine::Coroutine PlayerController::HighStrikerWalk() {
  co_await engine::WaitForSeconds{2.f};
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_RUNNING_ANIMATION, 0.2f);
  if (auto* d = EndgameDirector(*this)) {
    if (auto* place = d->PlayerInHighStrikerPos()) moveTo(place->position(), 1.5f);
  }
  // Matches the length of the walk, so the jump preparation begins as the hero arrives.
  co_await engine::WaitForSeconds{1.5f};
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_PRE_JUMPING_ANIMATION, 0.2f);
}

engine::Coroutine PlayerController::BossShellKick() {
  co_await engine::WaitForSeconds{4.f};
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_KICKING_BOSS_SHELL, 0.f);
  // Lets the kick animation run for 0.3 seconds before the shell is sent off.
  co_await engine::WaitForSeconds{0.3f};
  if (auto* d = EndgameDirector(*this)) d->KickBossShell();
}

// Plays the rescue as timed steps of 2, 3, 4, 1.5 and 2.5 seconds, 13 in all, before the win is
// reported. Each wait is longer than the tweens it covers, so lengthening a tween means checking
// its wait. The elevator is held by reference and the director fetched anew after waits, as either
// may vanish in between.
engine::Coroutine PlayerController::PrincessRescue() {
  auto life = weak_from_this();
  auto* d = EndgameDirector(*this);
  auto* elevator = d ? d->Elevator() : nullptr;
  auto elevatorRef = elevator ? elevator->ref() : engine::Ref<engine::GameObject>();
  // Moves the elevator to a local height, keeping the x and z it has when called. A missing
  // elevator yields an empty tween, so the sequence carries on without the ride.
  auto riseTo = [elevatorRef, life](float height, float duration, engine::tween::Ease ease) {
    auto* e = elevatorRef.get();
    if (!e) return engine::tween::Tween();
    auto tr = e->transformRef();
    glm::vec3 target = e->transform().localPosition();
    target.y = height;
    return engine::tween::tweens()
        .to([tr] { return tr ? tr->localPosition() : glm::vec3(0.f); },
            [tr](glm::vec3 p) {
              if (tr) tr->setLocalPosition(p);
            },
            target, duration)
        .setEase(ease)
        .setTarget(life);
  };

  // 1. Onto the elevator.
  if (auto* m = mover_.get()) m->ChangeStateOnRescuingPrincess();
  riseTo(4.33f, 0.5f, engine::tween::Ease::OutQuad);
  co_await engine::WaitForSeconds{2.f};

  // 2. Walk into it and grow.
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_RUNNING_ANIMATION, 0.2f);
  d = EndgameDirector(*this);
  if (auto* place = d ? d->PlayerInElevatorPos() : nullptr) {
    auto self = engine::Ref<PlayerController>(
        std::static_pointer_cast<PlayerController>(shared_from_this()));
    auto tr = gameObject().transformRef();
    engine::tween::tweens()
        .to([tr] { return tr ? tr->position() : glm::vec3(0.f); },
            [tr](glm::vec3 p) {
              if (tr) tr->setPosition(p);
            },
            place->position(), 2.f)
        .setEase(engine::tween::Ease::Linear)
        .setTarget(life)
        .onComplete([self, life] {
          auto* pc = self.get();
          if (!pc) return;
          if (auto* a = pc->PlayerAnimator())
            a->PlayAnimation(Utilities::PLAYER_IDLE_ANIMATION, 0.2f);
          if (auto* m = pc->model()) tweenLocalScale(*m, glm::vec3(1.5f), 0.5f, life);
        });
  }
  co_await engine::WaitForSeconds{3.f};

  // 3. Up to the princess.
  if (auto* e = elevatorRef.get()) transform().setParent(&e->transform(), true);
  if (auto* w = wardrobe_.get(); w && w->CurrentWeapon())
    tweenLocalScale(w->CurrentWeapon()->transform(), glm::vec3(0.f), 0.5f, life);
  if (auto* s = sound()) s->PlayEffectPrincessElevator();
  riseTo(55.6f, 3.f, engine::tween::Ease::InOutSine).onComplete([] {
    if (auto* s = sound()) s->PlayEffectPrincessElevatorStop();
  });
  co_await engine::WaitForSeconds{4.f};

  // 4. Meet her.
  if (auto* cams = CamerasController::Instance()) cams->OnStartMeetingPrincess();
  if (auto* a = animator_.get()) a->PlayAnimation(Utilities::PLAYER_RUNNING_ANIMATION, 0.2f);
  {
    // The target is taken from the hero's position now, after the climb has ended. Computed
    // earlier, it would pull the hero back down to the old height.
    auto self = engine::Ref<PlayerController>(
        std::static_pointer_cast<PlayerController>(shared_from_this()));
    auto tr = gameObject().transformRef();
    engine::tween::tweens()
        .to([tr] { return tr ? tr->position() : glm::vec3(0.f); },
            [tr](glm::vec3 p) {
              if (tr) tr->setPosition(p);
            },
            transform().position() + glm::vec3(0.f, 0.f, 4.f), 0.7f)
        .setEase(engine::tween::Ease::Linear)
        .setTarget(life)
        .onComplete([self] {
          auto* pc = self.get();
          if (!pc) return;
          if (auto* a = pc->PlayerAnimator())
            a->PlayAnimation(Utilities::PLAYER_GREETING_PRINCESS_ANIMATION, 0.2f);
          if (auto* s = sound()) s->PlayEffectPrincessKettoHappy();
        });
  }
  if (auto* d1 = EndgameDirector(*this)) {
    d1->StartJailScenario();
    d1->PrincessStartMoving();
  }
  co_await engine::WaitForSeconds{1.5f};

  // 5. She stops by the hero.
  if (auto* d2 = EndgameDirector(*this)) d2->PrincessStoppedMoving();
  co_await engine::WaitForSeconds{2.5f};

  // 6. The rescue is worth ten times the level's gold.
  if (auto* gm = GameMaster::Instance()) gm->OnEndGameWinningCallBack(10.f);
}
