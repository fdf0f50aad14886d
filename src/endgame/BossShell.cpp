/*
 * Takes the dead boss's shell from its fall, through the hero's kick and the steered flight, to
 * the crash that wins the level. The flying_ flag gates the flight: OnBeingKicked sets it, the
 * crash clears it, and both update methods do nothing without it. Physics steps drive the shell
 * forward while frame updates shift it sideways. Coroutines delay the camera change after the kick
 * and the win after the crash.
 */
#include "endgame/BossShell.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "core/Utilities.h"
#include "endgame/EndgameHandler.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render_scene/Camera.h"
#include "engine/tween/scene/SceneTweens.h"
#include "flow/GameMaster.h"
#include "player/Effects.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"

namespace {
constexpr float kSteeringHalfWidth = 3.f;
constexpr float kFlyingFogEnd = 700.f;
SoundManager* sound() { return SoundManager::instance(); }
}  // namespace

void BossShell::reflect(engine::FieldIO& io) {
  engine::field(io, "movementSpeed", movementSpeed);
  engine::field(io, "fellDownFX", fellDownFX);
  engine::field(io, "beingKickedFX", beingKickedFX);
  engine::field(io, "trailFX", trailFX);
  engine::field(io, "windFX", windFX);
}

void BossShell::awake() {
  on("OnFellDownToGround",
     [this](const engine::animation::AnimationEventArg&) { OnFellDownToGround(); });
}

void BossShell::start() { fetchParts(); }

// The parts are looked up at the first frame, or earlier when the boss's death asks for them
// in the frame the shell is switched on.
void BossShell::fetchParts() {
  if (!modelPart && transform().childCount() > 1)
    modelPart = transform().child(1).gameObject().ref();
  if (!shellAnimator)
    if (auto* a = getComponent<engine::animation::Animator>())
      shellAnimator = a->ref<engine::animation::Animator>();
  if (!rb)
    if (auto* r = getComponent<engine::Rigidbody>()) rb = r->ref<engine::Rigidbody>();
  // Without a player or mover the ratio keeps its earlier value, 0.6 at first. A mover ratio of
  // 0.4 would give 0.8.
  auto* pc = PlayerController::Instance();
  if (auto* mover = pc ? pc->PlayerMover() : nullptr)
    swipeRatio = 2.f * mover->freeStypeRunningSwipeRatio;
}

void BossShell::OnTurtleBossDying() {
  auto* d = EndgameHandler::Instance();
  if (auto* walls = d ? d->endgameCollectibles.get() : nullptr) walls->setActive(true);
}

void BossShell::OnTurtleBossDied() {
  fetchParts();
  if (auto* a = shellAnimator.get()) a->play(Utilities::BOSS_SHELL_FALLING_ANIMATION);
}

void BossShell::OnFellDownToGround() { PlayEffect(fellDownFX); }

void BossShell::OnBeingKicked() {
  fetchParts();
  flying_ = true;
  // The tween alone lifts the shell, by 8 units over 1.5 seconds, because fixedUpdate holds the
  // vertical velocity at zero.
  engine::tween::moveAxisTo(gameObject(), engine::tween::Axis::Y,
                            transform().localPosition().y + 8.f, 1.5f, engine::Space::Self);
  PlayEffect(beingKickedFX);
  if (auto* s = sound()) s->PlayEffectTurtleShellKick();
  startCoroutine(FollowAfterTheKick());
}

engine::Coroutine BossShell::FollowAfterTheKick() {
  co_await engine::WaitForSeconds{0.4f};
  if (auto* cams = CamerasController::Instance()) cams->OnStartFollowingBossShell();
  if (auto* s = sound()) s->PlayMusicTurtleShellFly();
  // The walls far down the track come out of the fog.
  engine::RenderSettings::of(engine::Engine::get()).fogEndDistance = kFlyingFogEnd;
  PlayEffect(trailFX);
  PlayEffect(windFX);
}

void BossShell::fixedUpdate() {
  if (!flying_) return;
  // The whole velocity is overwritten at each step, so no fall or sideways drift builds up between
  // steps.
  if (auto* body = rb.get()) body->setVelocity(glm::vec3(0.f, 0.f, 1.f) * movementSpeed);
}

void BossShell::update() {
  if (!flying_) return;
  const auto& input = engine::Engine::get().service<engine::input::Input>();
  if (input.touchCount() > 0) {
    const auto& touch = input.touches().front();
    if (touch.phase == engine::input::TouchPhase::Moved) steer(touch.deltaPosition.x);
    // While a finger is down the mouse branch is skipped, so one drag cannot steer twice if it is
    // also reported as mouse input.
    return;
  }
  using engine::input::MouseButton;
  if (input.mousePressed(MouseButton::Left)) {
    dragging_ = true;
    // The press only records the pointer; without it the first drag step would be measured from
    // where the previous drag ended.
    lastPointer_ = input.mousePosition();
  } else if (input.mouseReleased(MouseButton::Left)) {
    dragging_ = false;
  } else if (dragging_ && input.mouseHeld(MouseButton::Left)) {
    const glm::vec2 p = input.mousePosition();
    steer(p.x - lastPointer_.x);
    lastPointer_ = p;
  }
}

void BossShell::steer(float pixelsX) {
  const float dt = engine::Engine::get().time().deltaTime();
  const glm::vec3 p = transform().position();
  // From X 2.9, a drag of 100 pixels at ratio 0.6 in a 0.02 s frame adds 1.2, and the resulting
  // 4.1 is held at 3.
  const float x =
      std::clamp(p.x + pixelsX * swipeRatio * dt, -kSteeringHalfWidth, kSteeringHalfWidth);
  transform().setPosition({x, p.y, p.z});
}

void BossShell::OnTouchingEndgameCollectible(int multi) {
  // One wall wins the level; a second touch in the same crash changes nothing.
  if (!flying_) return;
  // Cleared before the velocity is zeroed, since fixedUpdate would otherwise set the shell moving
  // again at the next step.
  flying_ = false;
  if (auto* body = rb.get()) body->setVelocity(glm::vec3(0.f));
  // A crash within the first 1.5 seconds would otherwise leave the rising tween lifting the
  // stopped shell.
  engine::tween::killTweensOf(gameObject());
  transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  // Only the visible model is hidden; the shell's own object stays on and runs the coroutine
  // started below.
  SetEffectActive(modelPart, false);
  SetEffectActive(trailFX, false);
  SetEffectActive(windFX, false);
  if (auto* s = sound()) {
    s->MuteBackgourndMusic();
    s->PlayEffectTurtleShellImpact();
  }
  startCoroutine(WinAfterTheCrash(multi));
}

engine::Coroutine BossShell::WinAfterTheCrash(int multi) {
  co_await engine::WaitForSeconds{1.f};
  if (auto* s = sound()) s->PlayEffectUIVictory();
  if (auto* gm = GameMaster::Instance()) gm->OnEndGameWinningCallBack(float(multi));
}

void BossShellFollower::fixedUpdate() {
  auto* d = EndgameHandler::Instance();
  auto* shell = d ? d->bossShell.get() : nullptr;
  // With no handler or no shell, the follower stays where it last was.
  if (!shell) return;
  const glm::vec3 p = shell->transform().position();
  bossShellPos = {0.f, p.y, p.z};
  transform().setPosition(bossShellPos);
}
