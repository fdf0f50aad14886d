#pragma once
#include <string>
#include <utility>

#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/Reflect.h"

// A named clip of the sound catalogue, with the volume and loop flag its audio source gets.
// Content: {"name": "collect_coin", "audioClip": "collect_coin", "volume": 1, "loop": false};
// the clip names a file of content/sounds (without its extension).
struct Sound {
  Sound() = default;
  Sound(std::string name, std::string audioClip, float volume = 1.f, bool loop = false)
      : name(std::move(name)), audioClip(std::move(audioClip)), volume(volume), loop(loop) {}

  std::string name;
  std::string audioClip;
  float volume = 1.f;
  bool loop = false;

  // Worked out when the catalogue is read: the clip's handle (its decode starts then) and how
  // the effect plays.
  engine::SoundClip clip;
  bool isCoin = false;            // damped in bursts
  bool loopsOnTheSource = false;  // plays continuously on the effect source

  void reflect(engine::FieldIO& io) {
    engine::field(io, "name", name);
    engine::field(io, "audioClip", audioClip);
    engine::field(io, "volume", volume);
    engine::field(io, "loop", loop);
  }
};
