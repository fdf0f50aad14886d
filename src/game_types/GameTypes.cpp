/*
 * Hands one type registry to the registration function of each engine layer and then of each game
 * module. Control runs straight through, without branches or results to check, and the registry
 * passed by reference is the only state the calls share.
 */
#include "game_types/GameTypes.h"

#include "audio/AudioTypes.h"
#include "camera/CameraTypes.h"
#include "core/CoreTypes.h"
#include "economy/EconomyTypes.h"
#include "endgame/EndgameTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio_scene/AudioSceneTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/feedback/FeedbackTypes.h"
#include "engine/particles/ParticlesTypes.h"
#include "engine/physics_scene/PhysicsSceneTypes.h"
#include "engine/render_scene/RenderSceneTypes.h"
#include "engine/tween/scene/TweenSceneTypes.h"
#include "engine/ui/UiTypes.h"
#include "flow/FlowTypes.h"
#include "fx/FxTypes.h"
#include "messaging/MessagingTypes.h"
#include "player/PlayerTypes.h"
#include "services/zum/ServicesZumTypes.h"
#include "track/TrackTypes.h"
#include "ui/boxes/UiBoxesTypes.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/lists/UiListsTypes.h"

void registerGameTypes(engine::TypeRegistry& types) {
  // Engine layers.
  engine::registerRenderSceneTypes(types);
  engine::registerAudioSceneTypes(types);
  engine::registerPhysicsSceneTypes(types);
  engine::registerParticlesTypes(types);
  engine::tween::registerTweenSceneTypes(types);
  engine::animation::registerAnimationTypes(types);
  engine::camera::registerCameraTypes(types);
  engine::feedback::registerFeedbackTypes(types);
  engine::ui::registerUiTypes(types);
  // The game.
  registerCoreTypes(types);
  registerMessagingTypes(types);
  registerFlowTypes(types);
  registerAudioTypes(types);
  // Unqualified, so this is the game's own camera registration and a different function from
  // engine::camera::registerCameraTypes above; neither call replaces the other.
  registerCameraTypes(types);
  registerPlayerTypes(types);
  registerEndgameTypes(types);
  registerEconomyTypes(types);
  registerTrackTypes(types);
  // The list, framework and box UI calls need their namespaces spelled out, while the other game
  // modules declare their functions at global scope.
  OrbitEngine::UI::registerUiListsTypes(types);
  OrbitEngine::UI::registerUiFrameworkTypes(types);
  registerFxTypes(types);
  registerServicesZumTypes(types);
  Runner::Core::UI::registerUiBoxesTypes(types);
}
