#include "engine/audio_scene/AudioSource.h"

#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
audio::AudioBackend* backend() {
  auto* e = Engine::current();
  return e ? &AudioSystem::of(*e).backend() : nullptr;
}
}  // namespace

void AudioSource::reflect(FieldIO& io) {
  field(io, "clip", clip);
  field(io, "volume", volume);
  field(io, "pitch", pitchField);
  field(io, "loop", loop);
  field(io, "mute", mute);
  field(io, "playOnAwake", playOnAwake);
}

void AudioSource::start() {
  pitch_ = pitchField;
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  auto* b = backend();
  if (!b || clip.empty()) return;
  if (b->exists(voice_)) b->stop(voice_);
  voice_ = b->play(AudioSystem::of(Engine::get()).clip(clip), volume, loop);
  b->setMute(voice_, mute);
  if (pitch_ != 1.f) b->setPitch(voice_, pitch_);
}

void AudioSource::Stop() {
  if (auto* b = backend()) b->stop(voice_);
}
void AudioSource::Pause() {
  if (auto* b = backend()) b->pause(voice_);
}
void AudioSource::UnPause() {
  if (auto* b = backend()) b->unpause(voice_);
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
  auto* b = backend();
  if (!b || name.empty()) return;
  auto v = b->playOneShot(AudioSystem::of(Engine::get()).clip(name), volumeScale * volume);
  b->setMute(v, mute);
  if (pitch_ != 1.f) b->setPitch(v, pitch_);
}

bool AudioSource::isPlaying() const {
  auto* b = backend();
  return b && b->isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (auto* b = backend()) b->setVolume(voice_, v);
}
void AudioSource::setMute(bool m) {
  mute = m;
  if (auto* b = backend()) b->setMute(voice_, m);
}
void AudioSource::setPitch(float p) {
  pitch_ = p;
  if (auto* b = backend()) b->setPitch(voice_, p);
}
void AudioSource::setClip(const std::string& name) { clip = name; }

void AudioSource::onDisable() { Stop(); }
void AudioSource::onDestroy() { Stop(); }

void registerAudioSceneTypes(TypeRegistry& t) { t.component<AudioSource>("AudioSource"); }

}  // namespace engine
