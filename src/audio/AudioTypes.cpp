#include "audio/AudioTypes.h"

#include "audio/SoundManager.h"

void registerAudioTypes(engine::TypeRegistry& t) { t.component<SoundManager>("SoundManager"); }
