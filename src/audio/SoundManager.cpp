/*
 * Drives one music source and one effects source from a catalogue of named records. Waking up
 * fills in missing sources, resolves clips and name indexes, and then registers the object as the
 * feedback system's sound player. Play calls by text or by index check the player's switch, settle
 * on a record number and end in one routine per source, while feedback sounds take a shorter path
 * of their own. Coin damping and the repeat limit are state that timed coroutines wind back, and
 * app pause and focus changes meet in a single held state.
 */
#include "audio/SoundManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/SaveGame.h"
#include "core/Singletons.h"
#include "engine/audio_scene/AudioSource.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/feedback/FeedbackServices.h"
#include "engine/storage/PreferencesStore.h"

namespace {
constexpr float kEffectScale = 0.7f;  // every effect's one-shot volume scale
constexpr float kCoinStep = 0.1f;     // each coin inside the window plays this much quieter
constexpr float kCoinWindow = 0.1f;   // seconds a coin counts towards the damping
constexpr float kLimitWindow = 0.2f;  // seconds a limited sound cannot restart
constexpr const char* kMusicKey = "StatusMusic";
constexpr const char* kEffectKey = "StatusEffect";
constexpr const char* kVibrationKey = "Vibration";
}  // namespace

void SoundManager::reflect(engine::FieldIO& io) {
  engine::field(io, "musicSource", musicSource);
  engine::field(io, "effectSource", effectSource);
  engine::field(io, "sounds", sounds);
}

SoundManager* SoundManager::instance() { return Runner::Core::PersistentInstance<SoundManager>(); }

void SoundManager::awake() {
  // A later copy stops here, before it can add sources, read the catalogue or replace the
  // registered sound player.
  if (!Runner::Core::RegisterPersistentFirstWins(*this, true)) return;
  ensureSource(musicSource, "Music", true);
  ensureSource(effectSource, "Effects", false);
  readCatalogue();
  // Comes after the catalogue is read, so a feedback sound arriving through this pointer finds its
  // clip resolved. shared_from_this needs an existing shared owner, which rules out doing this in
  // a constructor.
  engine::feedback::FeedbackServices::setSoundPlayer(
      std::static_pointer_cast<SoundManager>(shared_from_this()));
  startCoroutine(Init());
}

engine::AudioSource& SoundManager::ensureSource(engine::Ref<engine::AudioSource>& slot,
                                                const char* name, bool loop) {
  if (!slot) {
    auto& s = gameObject().addComponent<engine::AudioSource>();
    // The loop argument reaches only an added source; a configured one keeps its own setting until
    // a play routine overwrites it from the record.
    s.loop = loop;
    slot = s.ref<engine::AudioSource>();
    spdlog::debug("SoundManager: no {} source configured; one was added", name);
  }
  return *slot;
}

void SoundManager::readCatalogue() {
  auto& audio = engine::AudioSystem::of(engine::Engine::get());
  for (auto& s : sounds) {
    s.clip = s.audioClip.empty() ? engine::SoundClip{} : audio.clip(s.audioClip);
    s.isCoin = s.name == "collect_coin";
    // These two play through the source itself, whatever the loop field of their record says.
    s.loopsOnTheSource = s.name == "flag_raise" || s.name == "flag_ui_accelerator";
  }
  // named_ holds positions in sounds, in the order of SoundNames::all. Adding, removing or
  // reordering records later makes these positions stale until the catalogue is read again.
  for (size_t i = 0; i < named_.size(); ++i) named_[i] = findRecord(SoundNames::all[i]);
}

int SoundManager::findRecord(std::string_view name) const {
  for (size_t i = 0; i < sounds.size(); ++i)
    if (sounds[i].name == name) return int(i);
  return -1;
}

engine::Coroutine SoundManager::Init() {
  auto& prefs = Runner::Core::SaveGame::Preferences();
  // A missing key counts as on, so a player with no stored choice hears both music and effects.
  statusMusic = prefs.getInt(kMusicKey, 1);
  statusEffect = prefs.getInt(kEffectKey, 1);
  vibration = 0;  // never read back: every run starts without vibration
  co_await engine::NextFrame{};
}

void SoundManager::remember(const char* key, int value) {
  auto& prefs = Runner::Core::SaveGame::Preferences();
  prefs.setInt(key, value);
  prefs.flush();  // a switch is a rare tap; keep it through a crash
}

// Music.

void SoundManager::PlaySoundMusic(const std::string& name) {
  // With the switch off the request is dropped before the source gets the clip; it is not kept for
  // later.
  if (statusMusic == 0) return;
  playMusicRecord(findRecord(name));
}

void SoundManager::playNamedMusic(size_t named) {
  if (statusMusic == 0) return;
  playMusicRecord(named_[named]);
}

void SoundManager::playMusicRecord(int record) {
  // A negative record is a name the catalogue lacks, so it must be ruled out before the cast to
  // size_t below.
  if (record < 0 || !musicSource) return;
  const Sound& s = sounds[size_t(record)];
  auto& m = *musicSource;
  m.setClip(s.clip);
  m.setVolume(s.volume);
  m.loop = s.loop;
  m.Play();
}

void SoundManager::MuteBackgourndMusic() {
  if (!musicSource) return;
  if (musicSource->isPlaying()) musicSource->Pause();
  // Paused on purpose: coming back to the app must not resume it.
  isPauseMusicSource = false;
}

void SoundManager::UnmuteBackgourndMusic() {
  if (musicSource) musicSource->UnPause();
}

// Effects.

void SoundManager::PlaySoundEffect(const std::string& name) {
  if (statusEffect == 0) return;
  playEffectRecord(findRecord(name));
}

void SoundManager::playNamedEffect(size_t named) {
  if (statusEffect == 0) return;
  playEffectRecord(named_[named]);
}

void SoundManager::playEffectRecord(int record) {
  if (record < 0 || !effectSource) return;
  const Sound& s = sounds[size_t(record)];
  auto& fx = *effectSource;
  fx.setClip(s.clip);
  fx.setVolume(s.volume);
  fx.loop = s.loop;
  float scale = kEffectScale;
  if (s.isCoin) {
    ++coinCount;
    // The count rises before the scale is worked out, so even a lone coin plays at 0.6 instead of
    // 0.7. Each coin starts its own countdown.
    startCoroutine(countdownCoin(kCoinWindow));
    scale = kEffectScale - kCoinStep * float(coinCount);  // 0.6, 0.5, 0.4, ...
  }
  if (s.loopsOnTheSource) {
    // Play is used because a one-shot would end with the clip; the effect scale therefore does not
    // apply on this path.
    fx.loop = true;
    fx.Play();
    return;
  }
  fx.PlayOneShot(s.clip, scale);
}

engine::Coroutine SoundManager::countdownCoin(float) {
  // Every coin leaves the count 0.1 s after its own start. With coins at 0, 0.06 and 0.12 s, the
  // second plays at 0.5, and so does the third, because the first has left by then.
  co_await engine::WaitForSeconds{kCoinWindow};
  --coinCount;
}

void SoundManager::PlayLimitSound(const std::string& name) {
  // A repeat inside the window is dropped, not delayed, and does not extend the window. Names are
  // compared, so different sounds never block each other.
  if (std::find(clipsPlaying.begin(), clipsPlaying.end(), name) != clipsPlaying.end()) return;
  clipsPlaying.push_back(name);
  PlaySoundEffect(name);
  startCoroutine(WaitForCompleteSound(name));
}

// The name is taken by value because the coroutine outlives the caller's string.
engine::Coroutine SoundManager::WaitForCompleteSound(std::string name) {
  co_await engine::WaitForSeconds{kLimitWindow};
  std::erase(clipsPlaying, name);
}

void SoundManager::playOneShot(std::string_view sound, float volume) {
  if (statusEffect == 0 || !effectSource) return;
  const int record = findRecord(sound);
  if (record < 0) return;
  const Sound& s = sounds[size_t(record)];
  effectSource->setClip(s.clip);
  effectSource->setVolume(s.volume);
  // The caller's volume multiplies the common effect scale: 0.5 gives 0.35. Coin damping and
  // looping on the source are not applied here.
  effectSource->PlayOneShot(s.clip, kEffectScale * volume);
}

void SoundManager::PlayEffectDieKnockBack() {
  spdlog::debug("PlayEffectDieKnockBack");
  playNamedEffect(SoundNames::indexOf("lose"));
}

// Pausing and muting.

void SoundManager::PauseAll() {
  // The flag is set only for a source that was really playing, so UnpauseAll leaves alone one that
  // was already silent or paused.
  if (musicSource && musicSource->isPlaying()) {
    musicSource->Pause();
    isPauseMusicSource = true;
  }
  if (effectSource && effectSource->isPlaying()) {
    effectSource->Pause();
    isPauseEffectSource = true;
  }
}

void SoundManager::UnpauseAll() {
  if (isPauseMusicSource && musicSource) musicSource->UnPause();
  if (isPauseEffectSource && effectSource) effectSource->UnPause();
  isPauseMusicSource = isPauseEffectSource = false;
}

void SoundManager::onApplicationPause(bool paused) {
  appPaused_ = paused;
  holdWhileAway();
}

void SoundManager::onApplicationFocus(bool focused) {
  appUnfocused_ = !focused;
  holdWhileAway();
}

// Away (paused or without focus): what plays is paused, and what starts meanwhile is muted.
// Back (resumed and focused): both come back.
void SoundManager::holdWhileAway() {
  const bool away = appPaused_ || appUnfocused_;
  // Pause and focus events can overlap, so only a change of the combined state acts. If the app is
  // paused and then loses focus, resuming alone keeps the hold; regaining focus as well ends it.
  if (away == heldWhileAway_) return;
  heldWhileAway_ = away;
  if (away) PauseAll();
  // The source list may hold null pointers, hence the check. On the way back the mute is lifted
  // before UnpauseAll lets the sound continue.
  for (auto* s : {musicSource.get(), effectSource.get()})
    if (s) s->setMute(away);
  if (!away) UnpauseAll();
}

// Switches.

void SoundManager::SetStatusMusicOn() {
  statusMusic = 1;
  remember(kMusicKey, 1);
  // Starts whatever clip the source already holds; no record is looked up.
  if (musicSource) musicSource->Play();
}

void SoundManager::SetStatusMusicOff() {
  statusMusic = 0;
  remember(kMusicKey, 0);
  if (musicSource) musicSource->Stop();
}

void SoundManager::SetStatusEffectOn() {
  statusEffect = 1;
  remember(kEffectKey, 1);
  if (effectSource) effectSource->Play();
}

void SoundManager::SetStatusEffectOff() {
  statusEffect = 0;
  remember(kEffectKey, 0);
  if (effectSource) effectSource->Stop();
}

void SoundManager::SetVibrationOn() {
  vibration = 1;
  remember(kVibrationKey, 1);
}

void SoundManager::SetVibrationOff() {
  vibration = 0;
  remember(kVibrationKey, 0);
}

std::string SoundManager::CurrentMusic() const {
  return musicSource ? musicSource->clip : std::string();
}

bool SoundManager::IsMusicPaused() const { return musicSource && musicSource->isPaused(); }
