/*
 * Ties the hero's component classes to the string names under which the type registry knows them.
 * One call registers the whole set, so it has to run before content that names any of these
 * components is loaded. Each header is included because the registration template needs the
 * complete class.
 */
#include "player/PlayerTypes.h"

#include "player/CharacterModel.h"
#include "player/HoldAndDrag.h"
#include "player/OnWayHitBox.h"
#include "player/PlayerAnimationEventsTriggerer.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerAttackDisplayer.h"
#include "player/PlayerController.h"
#include "player/PlayerDynamicCheckPoint.h"
#include "player/PlayerFeedbacks.h"
#include "player/PlayerIngameWardrobe.h"
#include "player/PlayerMover.h"
#include "player/PlayerStriker.h"
#include "player/PlayerVFX.h"
#include "player/ScaleTweenPlayer.h"
#include "player/WeaponInfo.h"

// The strings are what content files refer to, independently of the C++ names: renaming a class is
// harmless while its string stays, but changing a string breaks content written with the old one.
void registerPlayerTypes(engine::TypeRegistry& t) {
  t.component<PlayerController>("PlayerController");
  t.component<PlayerMover>("PlayerMover");
  t.component<HoldAndDrag>("HoldAndDrag");
  t.component<PlayerStriker>("PlayerStriker");
  t.component<OnWayHitBox>("OnWayHitBox");
  t.component<OnWayEnemyDetector>("OnWayEnemyDetector");
  t.component<PlayerAttackDisplayer>("PlayerAttackDisplayer");
  t.component<WeaponInfo>("WeaponInfo");
  t.component<PlayerAnimator>("PlayerAnimator");
  t.component<PlayerVFX>("PlayerVFX");
  t.component<PlayerIngameWardrobe>("PlayerIngameWardrobe");
  t.component<CharacterModel>("CharacterModel");
  t.component<PlayerAnimationEventsTriggerer>("PlayerAnimationEventsTriggerer");
  t.component<PlayerFeedbacks>("PlayerFeedbacks");
  t.component<PlayerDynamicCheckPoint>("PlayerDynamicCheckPoint");
  t.component<DynamicCheckpointCollider>("DynamicCheckpointCollider");
  t.component<ScaleTweenPlayer>("ScaleTweenPlayer");
}
