/*
 * Ties the type names used in content to the sound manager component and the vibration feedback
 * element.
 */
#include "audio/AudioTypes.h"

#include "audio/SoundManager.h"
#include "audio/VibrateFeedBack.h"
#include "engine/feedback/FeedbackKinds.h"

void registerAudioTypes(engine::TypeRegistry& t) {
  t.component<SoundManager>("SoundManager");
  engine::feedback::FeedbackKinds::add<VibrateFeedBack>(t, "VibrateFeedBack");
}
