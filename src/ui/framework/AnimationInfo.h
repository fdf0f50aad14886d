#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "ui/framework/ConfiguredEvent.h"

namespace engine {
class GameObject;
}

namespace OrbitEngine::Tween {

enum class TimeMode { Normal = 0, Unscaled = 1 };
enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };
// Bit 0: stop on arriving at 1; bit 1: stop on arriving at 0.
enum class ArrivedAction {
  KeepPlaying = 0,
  StopOnForwardArrived = 1,
  StopOnBackArrived = 2,
  AlwaysStopOnArrived = 3
};
enum class Direction { Forward = 0, Back = 1 };

// A panel animation: property animations of a root object driven by normalised time, played
// by the tween runner (TweenBehavior). Content, inside a TweenAsset:
//   {"_id": "pop", "_duration": 0.35, "timeMode": "Unscaled", "wrapMode": "Clamp",
//    "arrivedAction": "KeepPlaying", "_animations": [{"kind": "Scale", "from": [0, 0, 0],
//    "to": [1, 1, 1], "ease": "OutBack"}], "_onBackArrived": {"calls": [...]}}
// Copies are deep: each panel plays its own copy of a shared asset's record.
class AnimationInfo {
 public:
  std::string _id;
  float _duration = 1.f;
  TimeMode timeMode = TimeMode::Normal;
  WrapMode wrapMode = WrapMode::Clamp;
  ArrivedAction arrivedAction = ArrivedAction::KeepPlaying;
  Direction direction = Direction::Forward;
  std::shared_ptr<OrbitEngine::UI::ConfiguredEvent> _onForwardArrived;  // optional
  std::shared_ptr<OrbitEngine::UI::ConfiguredEvent> _onBackArrived;     // optional
  std::vector<engine::tween::PropertyAnimationSlot> _animations;
  float _normalizedTime = 0.f;
  int _state = 0;  // 0 between the ends, 1 after arriving forward, -1 after arriving back
  bool enabled = true;

  AnimationInfo() = default;
  AnimationInfo(const AnimationInfo& o);
  AnimationInfo& operator=(const AnimationInfo& o);
  AnimationInfo(AnimationInfo&&) noexcept = default;
  AnimationInfo& operator=(AnimationInfo&&) noexcept = default;
  std::shared_ptr<AnimationInfo> clone() const { return std::make_shared<AnimationInfo>(*this); }

  void reflect(engine::FieldIO& io);

  // The arrival events, made when absent.
  OrbitEngine::UI::ConfiguredEvent& onForwardArrived();
  OrbitEngine::UI::ConfiguredEvent& onBackArrived();

  // Starting on a root: direction set, state 0, enabled, every property animation pointed at
  // the root and reset. The normalised time stays where it is.
  void start(engine::GameObject& root, Direction dir);
  // Points the property animations at the root without starting.
  void setRoot(engine::GameObject& root);
  engine::GameObject* root() const { return root_.get(); }
  bool hasRoot() const { return rootSet_; }

  // Writes every enabled property animation's value at normalised time t.
  void sample(float t);
  // One frame of `delta` seconds on the record's own clock.
  void advance(float delta);
  // Arrived at the end it is playing towards (1 forward, 0 back).
  bool arrivedInItsDirection() const {
    return (direction == Direction::Forward && _state == 1) ||
           (direction == Direction::Back && _state == -1);
  }

 private:
  void arrive(bool forward);
  engine::Ref<engine::GameObject> root_;
  bool rootSet_ = false;
};

}  // namespace OrbitEngine::Tween

template <>
struct engine::EnumNames<OrbitEngine::Tween::TimeMode> {
  static constexpr std::string_view names[] = {"Normal", "Unscaled"};
};
template <>
struct engine::EnumNames<OrbitEngine::Tween::WrapMode> {
  static constexpr std::string_view names[] = {"Clamp", "Loop", "PingPong"};
};
template <>
struct engine::EnumNames<OrbitEngine::Tween::ArrivedAction> {
  static constexpr std::string_view names[] = {"KeepPlaying", "StopOnForwardArrived",
                                               "StopOnBackArrived", "AlwaysStopOnArrived"};
};
template <>
struct engine::EnumNames<OrbitEngine::Tween::Direction> {
  static constexpr std::string_view names[] = {"Forward", "Back"};
};
