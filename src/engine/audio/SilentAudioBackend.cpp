/*
 * Imitates audio playback without a device, moving voices along on a clock that only update()
 * advances. Starting a clip creates a voice and a log entry; later calls change the voice and log
 * what they did, and update() removes the voices that reach their end. Entries carry the clock
 * time and a copy of the clip's name, so they stay readable after the clip is unloaded. Nothing
 * here is locked, so use it from one thread.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFileInfo.h"

namespace engine::audio {

// There is no default label, so a compiler can warn about an enumerator without a case. A value
// outside the enum gives "?".
const char* toString(AudioOp op) {
  switch (op) {
    case AudioOp::Play:
      return "Play";
    case AudioOp::OneShot:
      return "OneShot";
    case AudioOp::Stop:
      return "Stop";
    case AudioOp::Pause:
      return "Pause";
    case AudioOp::Unpause:
      return "Unpause";
    case AudioOp::Volume:
      return "Volume";
    case AudioOp::Mute:
      return "Mute";
    case AudioOp::Pitch:
      return "Pitch";
    case AudioOp::Finished:
      return "Finished";
    case AudioOp::StopAll:
      return "StopAll";
    case AudioOp::AppPause:
      return "AppPause";
    case AudioOp::AppResume:
      return "AppResume";
  }
  return "?";
}

SilentAudioBackend::SilentAudioBackend(bool probeFiles, double defaultLength)
    : probe_(probeFiles), defaultLength_(defaultLength) {}

// Negative lengths become 0; a non-looping voice on such a clip ends at the first update() that
// moves voices.
ClipId SilentAudioBackend::addClip(const std::string& name, double lengthSeconds) {
  const ClipId id{nextClip_++};
  clips_[id.value] = {name, std::max(0.0, lengthSeconds)};
  return id;
}

// With probing on, an unreadable file gives an empty id and uses up no number. With it off the
// path is not opened at all.
ClipId SilentAudioBackend::loadClip(const std::string& path) {
  double length = defaultLength_;
  if (probe_) {
    std::string why;
    auto info = probeAudioFile(path, &why);
    if (!info) {
      spdlog::error("audio: cannot load sound '{}': {}", path, why);
      return {};
    }
    length = info->lengthSeconds;
  }
  return addClip(clipNameFromPath(path), length);
}

// Each voice on the clip is logged as stopped. record() looks up both voice and clip name, so the
// log entry comes before the voice is erased, and the clip goes last.
void SilentAudioBackend::unloadClip(ClipId clip) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.clip == clip) {
      record(AudioOp::Stop, VoiceId{it->first});
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  clips_.erase(clip.value);
}

double SilentAudioBackend::clipLength(ClipId clip) const {
  auto it = clips_.find(clip.value);
  return it == clips_.end() ? 0.0 : it->second.length;
}

std::string SilentAudioBackend::clipName(ClipId clip) const {
  auto it = clips_.find(clip.value);
  return it == clips_.end() ? std::string() : it->second.name;
}

// An unknown clip gives an empty id and no log entry. The logged value is the volume after
// clamping, so a request for 1.5 appears as 1.
VoiceId SilentAudioBackend::start(ClipId clip, float volume, bool loop, AudioOp op) {
  if (!clips_.count(clip.value)) return {};
  const VoiceId id{nextVoice_++};
  Voice v;
  v.clip = clip;
  v.volume = std::clamp(volume, 0.f, 1.f);
  v.loop = loop;
  voices_[id.value] = v;
  log_.push_back({now_, op, id, clip, clips_[clip.value].name, v.volume, loop});
  return id;
}

VoiceId SilentAudioBackend::play(ClipId clip, float volume, bool loop) {
  return start(clip, volume, loop, AudioOp::Play);
}

VoiceId SilentAudioBackend::playOneShot(ClipId clip, float volumeScale) {
  return start(clip, volumeScale, false, AudioOp::OneShot);
}

// Takes clip and loop flag from the live voice, so call it before erasing. For an unknown voice
// the entry has an empty clip id and name.
void SilentAudioBackend::record(AudioOp op, VoiceId v, float value) {
  ClipId clip;
  bool loop = false;
  if (auto it = voices_.find(v.value); it != voices_.end()) {
    clip = it->second.clip;
    loop = it->second.loop;
  }
  log_.push_back({now_, op, v, clip, clipName(clip), value, loop});
}

void SilentAudioBackend::stop(VoiceId v) {
  if (!voices_.count(v.value)) return;
  record(AudioOp::Stop, v);
  voices_.erase(v.value);
}

void SilentAudioBackend::pause(VoiceId v) {
  auto it = voices_.find(v.value);
  // Pausing twice logs once; unpause() mirrors this.
  if (it == voices_.end() || it->second.paused) return;
  it->second.paused = true;
  record(AudioOp::Pause, v);
}

void SilentAudioBackend::unpause(VoiceId v) {
  auto it = voices_.find(v.value);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  record(AudioOp::Unpause, v);
}

void SilentAudioBackend::setVolume(VoiceId v, float volume) {
  auto it = voices_.find(v.value);
  if (it == voices_.end()) return;
  // The clamped value is both kept and logged, and setting the same volume again adds another
  // entry.
  it->second.volume = std::clamp(volume, 0.f, 1.f);
  record(AudioOp::Volume, v, it->second.volume);
}

void SilentAudioBackend::setMute(VoiceId v, bool muted) {
  auto it = voices_.find(v.value);
  if (it == voices_.end()) return;
  it->second.muted = muted;
  record(AudioOp::Mute, v, muted ? 1.f : 0.f);
}

void SilentAudioBackend::setPitch(VoiceId v, float pitch) {
  auto it = voices_.find(v.value);
  if (it == voices_.end()) return;
  // Same 0 to 4 range as the mixer back-end. At 0 the position stands still until the pitch
  // changes.
  it->second.pitch = std::clamp(pitch, 0.f, 4.f);
  record(AudioOp::Pitch, v, it->second.pitch);
}

const SilentAudioBackend::Voice* SilentAudioBackend::voice(VoiceId v) const {
  auto it = voices_.find(v.value);
  return it == voices_.end() ? nullptr : &it->second;
}

// Like the mixer back-end, this looks only at the voice's own pause, not at the app's.
bool SilentAudioBackend::isPlaying(VoiceId v) const {
  const Voice* x = voice(v);
  return x && !x->paused;
}

bool SilentAudioBackend::isPaused(VoiceId v) const {
  const Voice* x = voice(v);
  return x && x->paused;
}

bool SilentAudioBackend::exists(VoiceId v) const { return voice(v) != nullptr; }

// Logs a single entry without voice or clip, even if nothing was playing, and no separate Stop for
// each voice.
void SilentAudioBackend::stopAll() {
  log_.push_back({now_, AudioOp::StopAll, {}, {}, {}, 0.f, false});
  voices_.clear();
}

void SilentAudioBackend::setAppPaused(bool paused) {
  // Only a real change is logged; the voices' own pause flags stay as they are.
  if (paused == appPaused_) return;
  appPaused_ = paused;
  log_.push_back({now_, paused ? AudioOp::AppPause : AudioOp::AppResume, {}, {}, {}, 0.f, false});
}

// The clock runs on during an app pause while the voices stand still. Position counts clip
// seconds: at pitch 2 a step of 0.25 adds 0.5, so a one-second clip finishes after two such steps.
void SilentAudioBackend::update(double dt) {
  if (dt <= 0) return;
  now_ += dt;
  if (appPaused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const double length = clipLength(v.clip);
    if (!v.paused) v.position += dt * v.pitch;
    if (!v.loop && v.position >= length) {
      // Logged before the erase, while the voice can still be looked up.
      record(AudioOp::Finished, VoiceId{it->first});
      it = voices_.erase(it);
      continue;
    }
    // Keeps the overshoot: 2.5 in a clip of 2 seconds continues at 0.5. The length check avoids
    // fmod by 0, which gives NaN.
    if (v.loop && length > 0) v.position = std::fmod(v.position, length);
    ++it;
  }
}

// Counts starts still in the log, so clearLog() resets it; clips sharing a name are counted
// together.
int SilentAudioBackend::countPlays(const std::string& clipName) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const AudioLogEntry& e) {
    return (e.op == AudioOp::Play || e.op == AudioOp::OneShot) && e.clipName == clipName;
  }));
}

std::vector<AudioLogEntry> SilentAudioBackend::entries(AudioOp op) const {
  std::vector<AudioLogEntry> out;
  std::copy_if(log_.begin(), log_.end(), std::back_inserter(out),
               [&](const AudioLogEntry& e) { return e.op == op; });
  return out;
}

double SilentAudioBackend::position(VoiceId v) const {
  const Voice* x = voice(v);
  return x ? x->position : 0.0;
}

// Returns the voice's own volume, unaffected by its mute flag or the master settings.
float SilentAudioBackend::volume(VoiceId v) const {
  const Voice* x = voice(v);
  return x ? x->volume : -1.f;
}

float SilentAudioBackend::pitch(VoiceId v) const {
  const Voice* x = voice(v);
  return x ? x->pitch : 0.f;
}

bool SilentAudioBackend::muted(VoiceId v) const {
  const Voice* x = voice(v);
  return x && x->muted;
}

}  // namespace engine::audio
