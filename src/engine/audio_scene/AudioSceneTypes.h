#pragma once

namespace engine {

class TypeRegistry;

// Registers the audio components under their content names: "AudioSource".
void registerAudioSceneTypes(TypeRegistry& types);

}  // namespace engine
