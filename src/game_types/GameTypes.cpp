#include "game_types/GameTypes.h"

#include "audio/AudioTypes.h"
#include "camera/CameraTypes.h"
#include "endgame/EndgameRegistration.h"
#include "engine/animation/RegisterTypes.h"
#include "engine/audio_scene/AudioSource.h"
#include "engine/camera/RegisterTypes.h"
#include "engine/feedback/RegisterTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics_scene/PhysicsTypes.h"
#include "engine/render_scene/SceneRenderer.h"
#include "engine/tween/scene/RegisterTypes.h"
#include "engine/ui/UiTypes.h"
#include "flow/FlowTypes.h"
#include "flow/GameMasterTypes.h"
#include "fx/FxTypes.h"
#include "messaging/MessagingTypes.h"
#include "player/PlayerTypes.h"
#include "services/zum/ZumTypes.h"
#include "track/TrackTypes.h"
#include "ui/boxes/AroundLevelsBoxTypes.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/lists/ListTypes.h"

void registerGameTypes(engine::TypeRegistry& types) {
  // Engine layers.
  engine::registerRenderSceneTypes(types);
  engine::registerAudioSceneTypes(types);
  engine::registerPhysicsTypes(types);
  engine::registerParticleTypes(types);
  engine::tween::registerTweenSceneTypes(types);
  engine::animation::registerTypes(types);
  engine::camera::registerTypes(types);
  engine::feedback::registerTypes(types);
  engine::ui::registerTypes(types);
  // The game.
  registerMessagingTypes(types);
  registerFlowTypes(types);
  registerGameMasterTypes(types);
  registerAudioTypes(types);
  registerCameraTypes(types);
  registerPlayerTypes(types);
  registerEndgameTypes(types);
  registerTrackTypes(types);
  OrbitEngine::UI::registerListTypes(types);
  OrbitEngine::UI::registerUiFrameworkTypes(types);
  registerFxTypes(types);
  registerServiceTypes(types);
  Runner::Core::UI::registerAroundLevelsBoxTypes(types);
}
