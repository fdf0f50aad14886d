/*
 * Plays clips through SDL_mixer and, where the output format allows, resamples them itself so that
 * a voice can change pitch. A play call becomes a voice, which attach() ties to a mixer channel
 * and its ChannelState; voiceEffect reads the clip through that state on the audio thread and
 * raises a flag at the end. Background loads are decoded on a worker and picked up by
 * takeDecodes(), which also starts the voices waiting for them. update() has to run regularly,
 * since it collects decodes and frees the channels of ended voices. The voice and clip maps have
 * no lock, so calls using them belong on one thread.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/Resampler.h"
#include "engine/audio/WorkerThread.h"

namespace engine::audio {

// What one mixer channel is playing, as voiceEffect sees it. attach() fills the plain fields
// before the channel starts and they must stay untouched while it plays; pitch, ended and hold are
// atomic because both threads use them during playback.
struct MixerAudioBackend::ChannelState {
  // Borrowed from the clip's Mix_Chunk, which must therefore outlive playback on this channel.
  const uint8_t* data = nullptr;
  size_t frames = 0;
  int channels = 2;
  bool isFloat = false;
  bool loop = false;
  double position = 0.0;  // audio thread only while playing
  std::atomic<float> pitch{1.f};
  std::atomic<bool> ended{false};
  std::atomic<bool> hold{false};  // silent and still: started while paused (app or voice)
};

namespace {

// Replaces what SDL_mixer mixed for this channel with our own read of the
// clip at the voice's pitch. SDL_mixer applies the channel volume afterwards.
void SDLCALL voiceEffect(int, void* stream, int len, void* udata) {
  auto* s = static_cast<MixerAudioBackend::ChannelState*>(udata);
  // A held voice returns before position moves, so it later starts from its first frame.
  if (s->hold.load()) {
    std::memset(stream, 0, static_cast<size_t>(len));
    return;
  }
  // SDL_mixer converts a clip to the output rate on loading, so a step of 1 is normal speed. At
  // 0.5 each output frame advances half a clip frame and a one-second clip lasts two seconds.
  const double step = s->pitch.load(std::memory_order_relaxed);
  if (s->isFloat) {
    const size_t frames = static_cast<size_t>(len) / (sizeof(float) * s->channels);
    resampleF32(reinterpret_cast<const float*>(s->data), s->frames, s->channels, s->position, step,
                s->loop, static_cast<float*>(stream), frames);
  } else {
    const size_t frames = static_cast<size_t>(len) / (sizeof(int16_t) * s->channels);
    resampleS16(reinterpret_cast<const int16_t*>(s->data), s->frames, s->channels, s->position,
                step, s->loop, static_cast<int16_t*>(stream), frames);
  }
  // Only raises a flag: the voice maps belong to the other thread, and update() halts the channel
  // later. While the pitch is 0 the position stands still, so the voice does not end.
  if (!s->loop && s->position >= static_cast<double>(s->frames)) s->ended.store(true);
}

}  // namespace

// Runs on the audio thread after each mixed buffer, hence the atomic counter. With 4-byte frames a
// buffer of 4096 bytes adds 1024.
void SDLCALL MixerAudioBackend::postMix(void* udata, uint8_t*, int len) {
  auto* self = static_cast<MixerAudioBackend*>(udata);
  self->framesMixed_.fetch_add(static_cast<uint64_t>(len / self->frameBytes_));
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create(const MixerOptions& o,
                                                             std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<MixerAudioBackend> {
    spdlog::warn("audio: {}", why);
    if (error) *error = why;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail(std::string("no audio device: ") + SDL_GetError());
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    spdlog::warn("audio: no Ogg Vorbis support in SDL_mixer ({}); .ogg clips will not load",
                 Mix_GetError());
  if (Mix_OpenAudio(o.frequency, AUDIO_S16SYS, o.channels, o.bufferFrames) != 0) {
    // Copy the error text first; the shutdown calls below could replace it.
    const std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  Uint16 format = 0;
  // The device may have opened with other values than requested, so everything below relies on the
  // ones actually in use.
  Mix_QuerySpec(&b->rate_, &format, &b->outChannels_);
  b->floatSamples_ = format == AUDIO_F32SYS;
  b->pitchSupported_ = format == AUDIO_S16SYS || format == AUDIO_F32SYS;
  if (!b->pitchSupported_)
    spdlog::warn("audio: output format {:#x} has no pitch support; pitch is ignored", format);
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes. The lower bound of 1 keeps the divisions by
  // frameBytes_ valid.
  b->frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * b->outChannels_);
  const int voices = std::max(1, o.voices);
  Mix_AllocateChannels(voices);
  // ChannelState objects are allocated one by one so that the address given to the effect stays
  // fixed. Channel numbers index both channels_ and channelOwner_, where owner 0 means free.
  for (int i = 0; i < voices; ++i) b->channels_.push_back(std::make_unique<ChannelState>());
  b->channelOwner_.assign(static_cast<size_t>(voices), 0);
  // The callback keeps this raw pointer. Moving the unique_ptr leaves the object in place, and the
  // destructor removes the callback.
  Mix_SetPostMix(&MixerAudioBackend::postMix, b.get());
  spdlog::debug("audio: SDL_mixer on '{}', {} Hz, {} channels, {} voices", b->driver(), b->rate_,
                b->outChannels_, voices);
  return b;
}

// The order matters: the loader ends before its results are freed, and the device is closed before
// the clips go, so the audio thread no longer reads their samples.
MixerAudioBackend::~MixerAudioBackend() {
  loader_.reset();  // drops the decodes not started, waits for the running one
  for (auto& d : decoded_) Mix_FreeChunk(d.chunk);
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  for (auto& [id, c] : clips_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioBackend::driver() const {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

// Loads at once on the calling thread. An id is used up only on success, and loading the same path
// twice gives two independent clips.
ClipId MixerAudioBackend::loadClip(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    spdlog::error("audio: cannot load sound '{}': file not found", path);
    return {};
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    spdlog::error("audio: cannot load sound '{}': {}", path, Mix_GetError());
    return {};
  }
  const ClipId id{nextClip_++};
  addLoadedClip(id.value, chunk, path);
  return id;
}

// Shared end of both load paths: creates the entry for loadClip(), or completes the one
// loadClipAsync() made. The length follows from the decoded bytes: 176400 bytes at 4 per frame are
// 44100 frames, or one second at 44100 Hz.
void MixerAudioBackend::addLoadedClip(uint32_t id, Mix_Chunk* chunk, const std::string& path) {
  Clip& c = clips_[id];
  const double frames = static_cast<double>(chunk->alen) / frameBytes_;
  c.chunk = chunk;
  c.name = clipNameFromPath(path);
  c.path = path;
  c.length = rate_ > 0 ? frames / rate_ : 0.0;
  c.loading = false;
}

// Returns an id before the decode is done. The entry is marked as loading, so voices can already
// be started on it; only a missing file is reported here, while a decode error surfaces in
// takeDecodes().
ClipId MixerAudioBackend::loadClipAsync(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    spdlog::error("audio: cannot load sound '{}': file not found", path);
    return {};
  }
  const ClipId id{nextClip_++};
  Clip& c = clips_[id.value];
  c.name = clipNameFromPath(path);
  c.path = path;
  c.loading = true;
  // SDL keeps its error text per thread; freed as the loader ends.
  if (!loader_) loader_ = std::make_unique<WorkerThread>([] { SDL_TLSCleanup(); });
  // SDL_mixer decodes a chunk without touching the mixing state; its error text is per thread.
  loader_->post([this, id = id.value, path] {
    Decoded d{id, Mix_LoadWAV(path.c_str()), {}};
    // Has to be read here, on the thread that decoded, because the error text is per thread.
    if (!d.chunk) d.error = Mix_GetError();
    std::lock_guard lock(decodedMutex_);
    decoded_.push_back(std::move(d));
  });
  return id;
}

bool MixerAudioBackend::clipLoading(ClipId clip) const {
  auto it = clips_.find(clip.value);
  return it != clips_.end() && it->second.loading;
}

// Blocks until the worker is idle, then takes over the results, so waiting voices start here
// without an update().
void MixerAudioBackend::finishLoads() {
  if (loader_) loader_->waitIdle();
  takeDecodes();
}

// Moves finished decodes into clips_ and settles the voices waiting on them: they get a channel,
// or are dropped if the decode failed or no channel can be had.
void MixerAudioBackend::takeDecodes() {
  {
    std::lock_guard lock(decodedMutex_);
    if (decoded_.empty()) return;
    // Swapping keeps the lock short, so the loader is not held up while voices start. taking_ is
    // emptied at the end, which leaves decoded_ an empty list at the next swap.
    taking_.swap(decoded_);
  }
  for (Decoded& d : taking_) {
    auto it = clips_.find(d.clip);
    if (it == clips_.end()) {  // unloaded while it decoded
      if (d.chunk) Mix_FreeChunk(d.chunk);
      continue;
    }
    // Ids are gathered first because the steps below erase from voices_.
    scratch_.clear();
    for (auto& [id, v] : voices_)
      if (v.clip.value == d.clip) scratch_.push_back(id);
    if (!d.chunk) {
      spdlog::error("audio: cannot load sound '{}': {}", it->second.path, d.error);
      it->second.loading = false;
      for (uint32_t id : scratch_) voices_.erase(id);
      continue;
    }
    addLoadedClip(d.clip, d.chunk, it->second.path);
    for (uint32_t id : scratch_) {
      // Look the voice up again: attaching an earlier one may have evicted it to free a channel.
      auto v = voices_.find(id);
      if (v != voices_.end() && !attach(id, v->second)) voices_.erase(v);
    }
  }
  taking_.clear();
}

void MixerAudioBackend::unloadClip(ClipId clip) {
  auto it = clips_.find(clip.value);
  if (it == clips_.end()) return;
  // halt() erases from voices_, so the ids are collected before the loop that stops them. The
  // chunk is freed only after that, as the channels read its samples. A clip still decoding has no
  // chunk yet; takeDecodes() frees it on finding the entry gone.
  std::vector<uint32_t> using_;
  for (auto& [id, v] : voices_)
    if (v.clip == clip) using_.push_back(id);
  for (uint32_t id : using_) halt(id);
  if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
  clips_.erase(it);
}

double MixerAudioBackend::clipLength(ClipId clip) const {
  auto it = clips_.find(clip.value);
  return it == clips_.end() ? 0.0 : it->second.length;
}

std::string MixerAudioBackend::clipName(ClipId clip) const {
  auto it = clips_.find(clip.value);
  return it == clips_.end() ? std::string() : it->second.name;
}

// Picks an unowned, idle channel, or evicts the one-shot with the lowest order. Returns -1 if no
// one-shot holds a channel. An ended voice keeps its channel until update() halts it.
int MixerAudioBackend::freeChannel() {
  for (size_t c = 0; c < channelOwner_.size(); ++c)
    if (channelOwner_[c] == 0 && !Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
  // All busy: the oldest one-shot gives way.
  const Voice* oldest = nullptr;
  uint32_t oldestId = 0;
  for (auto& [id, v] : voices_)
    if (v.oneShot && v.channel >= 0 && (!oldest || v.order < oldest->order)) {
      oldest = &v;
      oldestId = id;
    }
  if (!oldest) return -1;
  const int c = oldest->channel;
  halt(oldestId);
  return c;
}

// Common path of play() and playOneShot(). Returns an empty id for an unknown clip or when no
// channel can be had. The order is taken here, so a one-shot that waited for its decode counts its
// age from the request.
VoiceId MixerAudioBackend::start(ClipId clipId, float volume, bool loop, bool oneShot) {
  auto cit = clips_.find(clipId.value);
  if (cit == clips_.end() || (!cit->second.chunk && !cit->second.loading)) return {};
  Voice v;
  v.clip = clipId;
  v.volume = std::clamp(volume, 0.f, 1.f);
  v.loop = loop;
  v.oneShot = oneShot;
  v.order = order_++;
  const VoiceId id{nextVoice_++};
  // A clip still decoding: the voice waits, without a channel, for its decode.
  if (!cit->second.loading && !attach(id.value, v)) return {};
  // Stored after attach() so that the copy carries the channel. Until then freeChannel() cannot
  // see this voice.
  voices_[id.value] = v;
  return id;
}

// The state must be complete before the effect is registered, and the effect registered before
// playback starts, or the audio thread could read the previous voice's data. On failure the voice
// is left without a channel and the caller drops it.
bool MixerAudioBackend::attach(uint32_t voiceId, Voice& v) {
  const Clip& clip = clips_.at(v.clip.value);
  const int c = freeChannel();
  if (c < 0) {
    spdlog::warn("audio: all {} voices busy with looping sounds; '{}' not played", channels_.size(),
                 clip.name);
    return false;
  }
  Mix_Chunk* chunk = clip.chunk;
  ChannelState& s = *channels_[static_cast<size_t>(c)];
  s.data = chunk->abuf;
  s.frames = chunk->alen / static_cast<size_t>(frameBytes_);
  s.channels = outChannels_;
  s.isFloat = floatSamples_;
  s.loop = v.loop;
  s.position = 0.0;
  // Settings made while the voice waited for its decode take effect here.
  s.pitch.store(v.pitch);
  s.ended.store(false);
  // Mix_Pause can only follow Mix_PlayChannel; until then the effect keeps the
  // voice silent so nothing slips out while the app (or the voice) is paused.
  s.hold.store(appPaused_ || v.paused);
  v.channel = c;
  applyVolume(v);
  if (pitchSupported_) Mix_RegisterEffect(c, voiceEffect, nullptr, &s);
  // The chunk itself always loops: the effect decides when the voice ends,
  // which at a low pitch is after the chunk's own length.
  if (Mix_PlayChannel(c, chunk, pitchSupported_ ? -1 : (v.loop ? -1 : 0)) < 0) {
    spdlog::warn("audio: cannot play '{}': {}", clip.name, Mix_GetError());
    // Otherwise the effect would stay on the channel and run along with the next voice's.
    Mix_UnregisterAllEffects(c);
    v.channel = -1;
    return false;
  }
  if (appPaused_ || v.paused) Mix_Pause(c);
  channelOwner_[static_cast<size_t>(c)] = voiceId;
  return true;
}

VoiceId MixerAudioBackend::play(ClipId clip, float volume, bool loop) {
  return start(clip, volume, loop, false);
}

VoiceId MixerAudioBackend::playOneShot(ClipId clip, float volumeScale) {
  return start(clip, volumeScale, false, true);
}

// Releases the channel and forgets the voice; an unknown id does nothing. It erases from voices_,
// so don't call it while iterating that map.
void MixerAudioBackend::halt(uint32_t voiceId) {
  auto it = voices_.find(voiceId);
  if (it == voices_.end()) return;
  if (const int c = it->second.channel; c >= 0) {
    Mix_HaltChannel(c);  // also drops the channel's effect, under the audio lock
    channelOwner_[static_cast<size_t>(c)] = 0;
  }
  voices_.erase(it);
}

MixerAudioBackend::Voice* MixerAudioBackend::find(VoiceId v) {
  auto it = voices_.find(v.value);
  return it == voices_.end() ? nullptr : &it->second;
}

const MixerAudioBackend::Voice* MixerAudioBackend::find(VoiceId v) const {
  auto it = voices_.find(v.value);
  return it == voices_.end() ? nullptr : &it->second;
}

// Mute only zeroes the gain, so the stored volumes come back on unmuting. A voice at 0.5 under a
// master of 0.5 gets 0.25 * 128 = 32.
void MixerAudioBackend::applyVolume(const Voice& v) {
  if (v.channel < 0) return;
  const float gain =
      (v.muted || masterMuted_) ? 0.f : v.volume * std::clamp(masterVolume_, 0.f, 1.f);
  Mix_Volume(v.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::stop(VoiceId v) { halt(v.value); }

void MixerAudioBackend::pause(VoiceId id) {
  Voice* v = find(id);
  if (!v || v->paused) return;
  v->paused = true;
  if (v->channel >= 0) Mix_Pause(v->channel);
}

void MixerAudioBackend::unpause(VoiceId id) {
  Voice* v = find(id);
  if (!v || !v->paused) return;
  v->paused = false;
  // While the app is paused only the flag changes; setAppPaused(false) then resumes the voice.
  if (appPaused_ || v->channel < 0) return;
  channels_[static_cast<size_t>(v->channel)]->hold.store(false);
  Mix_Resume(v->channel);
}

void MixerAudioBackend::setVolume(VoiceId id, float volume) {
  if (Voice* v = find(id)) {
    v->volume = std::clamp(volume, 0.f, 1.f);
    applyVolume(*v);
  }
}

void MixerAudioBackend::setMute(VoiceId id, bool muted) {
  if (Voice* v = find(id)) {
    v->muted = muted;
    applyVolume(*v);
  }
}

void MixerAudioBackend::setPitch(VoiceId id, float pitch) {
  Voice* v = find(id);
  if (!v) return;
  // Kept on the voice too, since one without a channel has no ChannelState yet.
  v->pitch = std::clamp(pitch, 0.f, 4.f);
  if (v->channel >= 0) channels_[static_cast<size_t>(v->channel)]->pitch.store(v->pitch);
}

bool MixerAudioBackend::exists(VoiceId id) const {
  const Voice* v = find(id);
  if (!v) return false;
  if (v->channel < 0) return true;  // waits for its clip's decode
  // With the effect in use the chunk loops endlessly and Mix_Playing would stay true, so the ended
  // flag decides.
  if (pitchSupported_) return !channels_[static_cast<size_t>(v->channel)]->ended.load();
  return Mix_Playing(v->channel) != 0;
}

// An app pause does not count here: such a voice still reports as playing, as does one waiting for
// its decode.
bool MixerAudioBackend::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
  return v && !v->paused && exists(id);
}

bool MixerAudioBackend::isPaused(VoiceId id) const {
  const Voice* v = find(id);
  return v && v->paused && exists(id);
}

void MixerAudioBackend::stopAll() {
  std::vector<uint32_t> ids;
  for (auto& [id, v] : voices_) ids.push_back(id);
  for (uint32_t id : ids) halt(id);
}

void MixerAudioBackend::setMasterVolume(float volume) {
  masterVolume_ = volume;
  for (auto& [id, v] : voices_) applyVolume(v);
}

void MixerAudioBackend::setMasterMute(bool muted) {
  masterMuted_ = muted;
  for (auto& [id, v] : voices_) applyVolume(v);
}

void MixerAudioBackend::setAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  for (auto& [id, v] : voices_) {
    if (v.channel < 0) continue;  // attached later, in the app's state of then
    // Also cleared for voices paused by their owner; Mix_Pause already keeps those still.
    if (!paused) channels_[static_cast<size_t>(v.channel)]->hold.store(false);
    if (v.paused) continue;  // stays paused by its owner
    if (paused)
      Mix_Pause(v.channel);
    else
      Mix_Resume(v.channel);
  }
}

// The time step is unused, as the audio device sets the pace. Ended voices are collected first and
// halted afterwards, because halt() changes the map.
void MixerAudioBackend::update(double) {
  takeDecodes();
  scratch_.clear();
  for (auto& [id, v] : voices_)
    if (!exists(VoiceId{id})) scratch_.push_back(id);
  for (uint32_t id : scratch_) halt(id);
}

}  // namespace engine::audio
