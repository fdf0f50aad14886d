/*
 * Ties the content name of the audio source component to its class.
 */
#include "engine/audio_scene/AudioSceneTypes.h"

#include "engine/audio_scene/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void registerAudioSceneTypes(TypeRegistry& t) { t.component<AudioSource>("AudioSource"); }

}  // namespace engine
