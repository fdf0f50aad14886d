#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "engine/ui/Event.h"

namespace engine::tween {

// What a tween player does when it reaches an end while playing.
enum class PlayWrap {
  Clamp,     // stop there
  Loop,      // jump to the other end and go on in the same direction
  PingPong,  // turn round
};

}  // namespace engine::tween

template <>
struct engine::EnumNames<engine::tween::PlayWrap> {
  static constexpr std::string_view names[] = {"Clamp", "Loop", "PingPong"};
};

namespace engine::tween {

// Plays a configured list of property animations of its object (and objects below it) forward
// or back over `duration` seconds, by normalised time 0..1. Content:
//   {"type": "TweenPlayer", "duration": 0.4, "wrapMode": "Clamp", "unscaledTime": false,
//    "playOnEnable": false, "animations": [{"kind": "Scale", "from": [0, 0, 0], "to": [1, 1, 1],
//    "ease": "OutBack"}]}
// Arriving at 1 while playing forward raises onForwardArrived; at 0 while playing backward,
// onBackArrived (every pass, for loops). A disabled player (or an inactive object) freezes.
class TweenPlayer : public Component {
 public:
  float duration = 1.0f;
  PlayWrap wrapMode = PlayWrap::Clamp;
  bool unscaledTime = false;
  bool playOnEnable = false;
  std::vector<PropertyAnimationSlot> animations;

  ui::Event<> onForwardArrived;
  ui::Event<> onBackArrived;

  void reflect(FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void update() override;

  // Play from the current position.
  void playForward();
  void playBackward();
  void play() { playForward(); }
  // Stays where it is.
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  bool isPlayingForward() const { return playing_ && forward_; }

  float normalizedTime() const { return time_; }
  // Moves the position without writing any value.
  void setNormalizedTime(float t);
  // Moves the position and writes every enabled animation's value there.
  void sample(float t);
  // Advances as a frame of `delta` seconds would (update() does this with the frame's step).
  void advance(float delta);

  // The first animation of a kind, e.g. player.animationOf<ScaleAnimation>(); none if absent.
  template <class T>
  T* animationOf() {
    for (auto& s : animations)
      if (auto* a = dynamic_cast<T*>(s.animation.get())) return a;
    return nullptr;
  }
  // Adds an animation by code.
  template <class T>
  T& add() {
    auto a = std::make_unique<T>();
    T& ref = *a;
    animations.emplace_back(std::move(a));
    return ref;
  }

 private:
  void bindAll();
  void writeAll();

  float time_ = 0.0f;
  bool playing_ = false;
  bool forward_ = true;
};

}  // namespace engine::tween
