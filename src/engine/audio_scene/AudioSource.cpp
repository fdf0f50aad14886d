/*
 * Turns calls on a scene component into voice commands for the engine's audio back-end. The object
 * remembers one voice id for its own clip and a list of ids for one-shots, and most commands go to
 * both. awake copies the content pitch and resolves the clip name to a handle, which Play then
 * uses. Without a current engine there is no back-end, and the setters change just the fields.
 */
#include "engine/audio_scene/AudioSource.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace engine {

void AudioSource::reflect(FieldIO& io) {
  field(io, "clip", clip);
  field(io, "volume", volume);
  field(io, "pitch", pitchField);
  field(io, "loop", loop);
  field(io, "mute", mute);
  field(io, "playOnAwake", playOnAwake);
}

audio::AudioBackend* AudioSource::backend() const {
  auto* e = Engine::current();
  return e ? &AudioSystem::of(*e).backend() : nullptr;
}

void AudioSource::resolve() {
  // The name is remembered even when it gave no sound, so a missing clip is not asked for again at
  // each Play.
  if (clip == resolvedName_) return;
  resolvedName_ = clip;
  auto* e = Engine::current();
  clip_ = clip.empty() || !e ? SoundClip{} : AudioSystem::of(*e).clip(clip);
}

template <class F>
void AudioSource::eachVoice(F&& f) {
  f(voice_);
  for (auto v : oneShots_) f(v);
}

void AudioSource::awake() {
  pitch_ = pitchField;
  resolve();
}

void AudioSource::start() {
  if (playOnAwake) Play();
}

SoundClip AudioSource::soundClip() {
  resolve();
  return clip_;
}

void AudioSource::Play() {
  auto* b = backend();
  resolve();
  if (!b || !clip_.valid()) return;
  // The id is overwritten below, so a voice left running here could no longer be stopped or paused
  // through this source.
  if (b->exists(voice_)) b->stop(voice_);
  voice_ = b->play(AudioSystem::of(Engine::get()).backendClip(clip_), volume, loop);
  b->setMute(voice_, mute);
  if (pitch_ != 1.f) b->setPitch(voice_, pitch_);
}

void AudioSource::Stop() {
  auto* b = backend();
  if (!b) return;
  eachVoice([b](audio::VoiceId v) { b->stop(v); });
  voice_ = {};
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (auto* b = backend()) eachVoice([b](audio::VoiceId v) { b->pause(v); });
}

void AudioSource::UnPause() {
  if (auto* b = backend()) eachVoice([b](audio::VoiceId v) { b->unpause(v); });
}

void AudioSource::PlayOneShot(SoundClip c, float volumeScale) {
  auto* b = backend();
  if (!b || !c.valid()) return;
  // The scale has a floor of 0 but no upper limit: at volume 0.5, a scale of -1 gives 0 and a
  // scale of 3 gives 1.5.
  auto v = b->playOneShot(AudioSystem::of(Engine::get()).backendClip(c),
                          std::max(0.f, volumeScale) * volume);
  if (!v.valid()) return;
  b->setMute(v, mute);
  if (pitch_ != 1.f) b->setPitch(v, pitch_);
  // Ended one-shots make room; the list stays as long as the most that ever played at once.
  std::erase_if(oneShots_, [b](audio::VoiceId o) { return !b->exists(o); });
  oneShots_.push_back(v);
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
  auto* e = Engine::current();
  if (!e || name.empty()) return;
  PlayOneShot(AudioSystem::of(*e).clip(name), volumeScale);
}

bool AudioSource::isPlaying() const {
  auto* b = backend();
  if (!b) return false;
  if (b->isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [b](audio::VoiceId v) { return b->isPlaying(v); });
}

bool AudioSource::isPaused() const {
  auto* b = backend();
  return b && b->isPaused(voice_);
}

void AudioSource::setVolume(float v) {
  volume = v;
  // Reaches the own voice alone; one-shots keep the volume worked out when they started.
  if (auto* b = backend()) b->setVolume(voice_, v);
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (auto* b = backend()) eachVoice([b, m](audio::VoiceId v) { b->setMute(v, m); });
}

void AudioSource::setPitch(float p) {
  pitch_ = p;
  if (auto* b = backend()) eachVoice([b, p](audio::VoiceId v) { b->setPitch(v, p); });
}

void AudioSource::setClip(const std::string& name) {
  clip = name;
  // resolve overwrites clip_, so the old handle is kept to tell whether the voice now plays a
  // different sound.
  const SoundClip before = clip_;
  resolve();
  if (clip_ != before)
    if (auto* b = backend()) b->stop(voice_);
}

void AudioSource::setClip(SoundClip c) {
  if (c != clip_)
    if (auto* b = backend()) b->stop(voice_);
  clip_ = c;
  if (auto* e = Engine::current())
    clip.assign(AudioSystem::of(*e).clipName(c));  // no allocation once long enough
  // Marks the name as resolved, so the next resolve keeps this handle instead of looking the name
  // up.
  resolvedName_ = clip;
}

void AudioSource::onDisable() { Stop(); }
void AudioSource::onDestroy() { Stop(); }

}  // namespace engine
