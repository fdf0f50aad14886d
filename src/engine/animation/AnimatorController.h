#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

namespace engine::animation {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If / IfNot for bools and triggers; Greater, Less, Equals, NotEqual for ints; Greater, Less for
// floats.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

}  // namespace engine::animation

namespace engine {
template <>
struct EnumNames<animation::AnimatorParameterType> {
  static constexpr const char* names[] = {"Float", "Int", "Bool", "Trigger"};
};
template <>
struct EnumNames<animation::AnimatorConditionMode> {
  static constexpr const char* names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};
}  // namespace engine

namespace engine::animation {

// The name a transition's "from" gives to leave any state.
inline constexpr std::string_view kAnyStateName = "Any State";
inline constexpr int kAnyState = -1;

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.f;
};

struct AnimatorTransition {
  int from = kAnyState;  // state index, or kAnyState
  int to = -1;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.f;             // normalised time of the source state
  float duration = 0.1f;            // cross-fade, seconds
  float offset = 0.f;               // normalised start time of the destination
  bool canTransitionToSelf = true;  // "Any State" transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // never null once prepared
  float speed = 1.f;
  int speedParameter = -1;  // a float parameter multiplying speed, or none
};

// A state machine asset ("AnimatorController"), layer 0 only:
// {"type": "AnimatorController", "name": "Hero Animator",
//  "parameters": [{"name": "Is Dead", "type": "Bool", "default": false}, {"name": "Be Hit", "type":
//  "Trigger"}], "states": [{"name": "Idle", "speed": 1, "speedParameter": "...", "clip": {"length":
//  1, "loop": true,
//              "events": [...], "curves": [...]}}   (or "clipAsset": {"asset": "name"})],
//  "transitions": [{"from": "Any State", "to": "Be Hit", "conditions": [{"parameter": "Be Hit"}],
//                   "duration": 0.05, "canTransitionToSelf": true},
//                  {"from": "Be Hit", "to": "Idle", "exitTime": 0.9, "duration": 0.1}],
//  "defaultState": "Idle"}
// A transition has an exit time when "exitTime" is given. Faults that reading cannot catch
// (a condition that does not suit its parameter, a transition that can never fire) are logged,
// listed in problems(), and the faulty part is left out.
class AnimatorController : public Asset {
 public:
  void reflect(FieldIO& io) override;

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int findState(std::string_view name) const;
  int findParameter(std::string_view name) const;
  int defaultState() const { return defaultState_; }
  // Transition indices, in content order.
  const std::vector<int>& anyStateTransitions() const { return anyTransitions_; }
  const std::vector<int>& transitionsFrom(int state) const;
  const std::vector<std::string>& problems() const { return problems_; }

  // Building by code (tests, tools); call prepare() when done.
  int addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
  int addState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr, float speed = 1.f,
               std::string_view speedParameter = {});
  // from may be kAnyStateName. The reference is valid until the next transition is added.
  AnimatorTransition& addTransition(std::string_view from, std::string_view to);
  void addCondition(AnimatorTransition& t, std::string_view parameter,
                    AnimatorConditionMode mode = AnimatorConditionMode::If, float threshold = 0.f);
  void setDefaultState(std::string_view name);
  // Checks references and builds the transition lists; returns the problems found.
  const std::vector<std::string>& prepare();
  bool prepared() const { return prepared_; }

 private:
  void reflectParameter(FieldIO& io, AnimatorParameter& p);
  void reflectState(FieldIO& io, AnimatorState& s, const std::vector<std::string_view>& paramNames);
  void reflectTransition(FieldIO& io, AnimatorTransition& t,
                         const std::vector<std::string_view>& fromNames,
                         const std::vector<std::string_view>& stateNames,
                         const std::vector<std::string_view>& paramNames);
  bool conditionSuits(const AnimatorCondition& c) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
  std::vector<int> anyTransitions_;
  std::vector<std::vector<int>> fromTransitions_;
  std::vector<std::string> problems_;
  bool prepared_ = false;
};

}  // namespace engine::animation
