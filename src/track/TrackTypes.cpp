/*
 * Binds the track's component classes to the names by which content files ask for them. One call
 * fills the given registry, and the header declares just that function, so a caller does not pull
 * in the component headers included here. Each name matches its class name but is a separate
 * string: renaming a class leaves content working, while changing the string breaks content that
 * uses it.
 */
#include "track/TrackTypes.h"

#include "track/BouncingBall.h"
#include "track/CollectibleTriggerer.h"
#include "track/CylinderObstacle.h"
#include "track/EnemyCanvas.h"
#include "track/FlatCylinder.h"
#include "track/Gold.h"
#include "track/HazardTriggerers.h"
#include "track/HorizontalHammer.h"
#include "track/Jumper.h"
#include "track/Key.h"
#include "track/LaneSwitcher.h"
#include "track/MobileBullet.h"
#include "track/ModifierTriggerers.h"
#include "track/MovementSpeedChanger.h"
#include "track/Mushroom.h"
#include "track/ObjectsCover.h"
#include "track/ObjectsFallingTriggerer.h"
#include "track/ObstacleFence.h"
#include "track/ObstacleSawHorizontal.h"
#include "track/ObstacleSawUpDown.h"
#include "track/ObstacleWall.h"
#include "track/OnWayEnemyCollider.h"
#include "track/OnWayEnemyController.h"
#include "track/PitController.h"
#include "track/PlatformCustomMover.h"
#include "track/RotatingAxe.h"
#include "track/Seesaw.h"
#include "track/SingleAxisLoopRotating.h"
#include "track/SwingLog.h"
#include "track/VerticalHammer.h"

void registerTrackTypes(engine::TypeRegistry& t) {
  // Hazards and their triggers.
  t.component<ObstacleFence>("ObstacleFence");
  // Triggerers are registered next to the controllers they serve. The triggerer sits on a collider
  // volume and calls the controller through an interface from Triggerables.h, so content needs
  // both types to build a working item.
  t.component<FenceTriggerer>("FenceTriggerer");
  t.component<ObstacleWall>("ObstacleWall");
  t.component<WallTriggerer>("WallTriggerer");
  t.component<PitController>("PitController");
  t.component<PitTriggerer>("PitTriggerer");
  t.component<HorizontalHammer>("HorizontalHammer");
  t.component<VerticalHammer>("VerticalHammer");
  // Listed once for the two hammers: IHammerTriggerable is an interface, so one trigger type can
  // serve any class that implements it.
  t.component<HammerTriggerer>("HammerTriggerer");
  t.component<MobileBullet>("MobileBullet");
  t.component<MobileBulletTriggerer>("MobileBulletTriggerer");
  t.component<SwingLog>("SwingLog");
  t.component<SwingLogTriggerer>("SwingLogTriggerer");
  t.component<BouncingBall>("BouncingBall");
  t.component<BouncingBallTriggerer>("BouncingBallTriggerer");
  t.component<CylinderObstacle>("CylinderObstacle");
  t.component<CylinderObstacleTriggerer>("CylinderObstacleTriggerer");
  t.component<FlatCylinder>("FlatCylinder");
  t.component<FlatCylinderTriggerer>("FlatCylinderTriggerer");
  t.component<RotatingAxe>("RotatingAxe");
  t.component<RotatingAxeTriggerer>("RotatingAxeTriggerer");
  t.component<ObstacleSawHorizontal>("ObstacleSawHorizontal");
  t.component<ObstacleSawUpDown>("ObstacleSawUpDown");
  t.component<SawTriggerer>("SawTriggerer");
  // Needs no triggerer, since its TapToPlayGate decides whether it starts at its first frame or on
  // the tap to play.
  t.component<SingleAxisLoopRotating>("SingleAxisLoopRotating");
  t.component<ObjectsFallingTriggerer>("ObjectsFallingTriggerer");
  // Modifiers.
  t.component<Jumper>("Jumper");
  t.component<JumperTriggerer>("JumperTriggerer");
  t.component<MovementSpeedChanger>("MovementSpeedChanger");
  // Content must use this shortened spelling, although the controller above is registered under
  // its long name.
  t.component<MSChangerTriggerer>("MSChangerTriggerer");
  t.component<LaneSwitcher>("LaneSwitcher");
  t.component<LaneSwitcherTriggerer>("LaneSwitcherTriggerer");
  t.component<Seesaw>("Seesaw");
  t.component<SeesawTriggerer>("SeesawTriggerer");
  t.component<PlatformCustomMover>("PlatformCustomMover");
  // Pick-ups.
  t.component<Gold>("Gold");
  t.component<Key>("Key");
  t.component<Mushroom>("Mushroom");
  t.component<CollectibleTriggerer>("CollectibleTriggerer");
  t.component<ObjectsCover>("ObjectsCover");
  // Enemies.
  t.component<OnWayEnemyController>("OnWayEnemyController");
  t.component<OnWayEnemyCollider>("OnWayEnemyCollider");
  t.component<EnemyCanvas>("EnemyCanvas");
}
