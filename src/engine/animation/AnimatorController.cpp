/*
 * Holds a state machine as parameters, states and transitions that refer to each other by index,
 * and moves them to and from content, where they do so by name. Parameters must exist before
 * states, and states before transitions, because a name is turned into an index as soon as it is
 * met. prepare() then checks the indices, repairs or reports faults and builds the lists of usable
 * transitions that an animator walks. Adding parts by code marks the controller unprepared, so
 * prepare() must run again afterwards.
 */
#include "engine/animation/AnimatorController.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

namespace engine::animation {
namespace {
// Marks a name that was missing or unknown. It cannot be -1, which already means Any State for
// from and no parameter for speedParameter.
constexpr int kNotGiven = std::numeric_limits<int>::min();

// Reads or writes a list of records through a per-element function, like field() does for
// records, for records that need the controller's name lists.
template <class T, class F>
void recordList(FieldIO& io, std::string_view name, std::vector<T>& v, F&& each) {
  size_t n = v.size();
  if (!io.beginArray(name, n)) return;
  // Reading starts each element from its defaults, so fields absent from content do not keep
  // values of an earlier read.
  if (io.isReading()) v.assign(n, T{});
  for (size_t i = 0; i < n; ++i) {
    io.beginElement(i);
    if (io.beginRecord({})) {
      each(v[i]);
      io.endRecord();
    }
    io.endElement();
  }
  io.endArray();
}

// The views point into the list's own strings, so the list must not grow or be renamed while they
// are in use.
std::vector<std::string_view> namesOf(const auto& list) {
  std::vector<std::string_view> out;
  out.reserve(list.size());
  for (auto& x : list) out.emplace_back(x.name);
  return out;
}
}  // namespace

void AnimatorController::reflectParameter(FieldIO& io, AnimatorParameter& p) {
  field(io, "name", p.name);
  // Handled before the default because it decides which member the default belongs to; a trigger
  // has none.
  field(io, "type", p.type);
  switch (p.type) {
    case AnimatorParameterType::Float:
      field(io, "default", p.defaultFloat);
      break;
    case AnimatorParameterType::Int:
      field(io, "default", p.defaultInt);
      break;
    case AnimatorParameterType::Bool:
      field(io, "default", p.defaultBool);
      break;
    case AnimatorParameterType::Trigger:
      break;
  }
}

void AnimatorController::reflectState(FieldIO& io, AnimatorState& s,
                                      const std::vector<std::string_view>& params) {
  field(io, "name", s.name);
  field(io, "speed", s.speed);
  if (io.isReading() || s.speedParameter >= 0)
    io.ioEnum("speedParameter", s.speedParameter, params);
  // A clip with a type name counts as an asset of its own and is written as a reference; any other
  // is written inline.
  const bool shared = s.clip && !s.clip->typeName().empty();
  if (io.isReading() || shared) {
    std::shared_ptr<AnimationClip> asset = shared ? s.clip : nullptr;
    field(io, "clipAsset", asset);
    if (asset) s.clip = asset;
  }
  if (io.isReading() || (s.clip && !shared)) {
    if (io.beginRecord("clip")) {
      if (io.isReading()) {
        // A fresh clip, so that reading an inline record does not edit a shared asset just found
        // through clipAsset. When content gives both, the inline one wins.
        s.clip = std::make_shared<AnimationClip>();
        s.clip->setName(s.name);
      }
      s.clip->reflect(io);
      io.endRecord();
    }
  }
}

void AnimatorController::reflectTransition(FieldIO& io, AnimatorTransition& t,
                                           const std::vector<std::string_view>& fromNames,
                                           const std::vector<std::string_view>& stateNames,
                                           const std::vector<std::string_view>& params) {
  // fromNames has Any State in front, so indices move up by one: -1 becomes 0 and state 2 becomes
  // 3.
  int from = io.isReading() ? kNotGiven : t.from + 1;
  io.ioEnum("from", from, fromNames);
  // kNotGiven is the lowest int, so subtracting 1 from it would overflow.
  if (io.isReading()) t.from = from == kNotGiven ? kNotGiven : from - 1;
  int to = io.isReading() ? kNotGiven : t.to;
  io.ioEnum("to", to, stateNames);
  t.to = to;
  recordList(io, "conditions", t.conditions, [&](AnimatorCondition& c) {
    if (io.isReading()) c.parameter = kNotGiven;
    io.ioEnum("parameter", c.parameter, params);
    field(io, "mode", c.mode);
    field(io, "threshold", c.threshold);
  });
  if (io.isReading()) {
    // NaN stands for a missing field, since an ordinary number, 0 included, could be a given exit
    // time.
    float exit = std::numeric_limits<float>::quiet_NaN();
    field(io, "exitTime", exit);
    t.hasExitTime = !std::isnan(exit);
    if (t.hasExitTime) t.exitTime = exit;
  } else if (t.hasExitTime) {
    field(io, "exitTime", t.exitTime);
  }
  field(io, "duration", t.duration);
  field(io, "offset", t.offset);
  field(io, "canTransitionToSelf", t.canTransitionToSelf);
}

void AnimatorController::reflect(FieldIO& io) {
  recordList(io, "parameters", parameters_, [&](AnimatorParameter& p) { reflectParameter(io, p); });
  const auto params = namesOf(parameters_);
  recordList(io, "states", states_, [&](AnimatorState& s) { reflectState(io, s, params); });
  const auto stateNames = namesOf(states_);
  std::vector<std::string_view> fromNames{kAnyStateName};
  fromNames.insert(fromNames.end(), stateNames.begin(), stateNames.end());
  recordList(io, "transitions", transitions_, [&](AnimatorTransition& t) {
    reflectTransition(io, t, fromNames, stateNames, params);
  });
  if (!states_.empty()) io.ioEnum("defaultState", defaultState_, stateNames);
  if (io.isReading()) prepare();
}

// Needs a valid parameter index, so prepare() tests that first. The animator relies on the answer:
// it treats float modes other than Greater as Less, so an Equals let through here would act as
// Less.
bool AnimatorController::conditionSuits(const AnimatorCondition& c) const {
  using M = AnimatorConditionMode;
  switch (parameters_[size_t(c.parameter)].type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      return c.mode == M::If || c.mode == M::IfNot;
    case AnimatorParameterType::Int:
      return c.mode != M::If && c.mode != M::IfNot;
    case AnimatorParameterType::Float:
      return c.mode == M::Greater || c.mode == M::Less;
  }
  return false;
}

// Can run again after an edit, as the problems and transition lists are rebuilt from scratch.
// Faulty transitions stay in transitions_ and are merely not listed, so indices keep matching
// content order.
const std::vector<std::string>& AnimatorController::prepare() {
  problems_.clear();
  auto problem = [&](std::string p) {
    spdlog::error("animator controller \"{}\": {}", name(), p);
    problems_.push_back(std::move(p));
  };
  const int nStates = int(states_.size());
  const int nParams = int(parameters_.size());
  for (int i = 0; i < nParams; ++i) {
    auto& p = parameters_[size_t(i)];
    if (p.name.empty()) problem("parameters[" + std::to_string(i) + "] has no name");
    if (int(p.type) < 0 || int(p.type) > int(AnimatorParameterType::Trigger)) {
      problem("parameter \"" + p.name + "\" has an unknown type; made a float");
      p.type = AnimatorParameterType::Float;
    }
    // The search returns the first match, so a repeated name at index 2 finds an earlier index.
    if (findParameter(p.name) != i) problem("parameter \"" + p.name + "\" is declared twice");
  }
  for (int i = 0; i < nStates; ++i) {
    auto& s = states_[size_t(i)];
    if (s.name.empty()) problem("states[" + std::to_string(i) + "] has no name");
    if (findState(s.name) != i)
      problem("state \"" + s.name + "\" is declared twice; the second is unreachable by name");
    if (!s.clip) {
      s.clip = std::make_shared<AnimationClip>();
      s.clip->setName(s.name);
    }
    // Inline clips are checked on every call, so their problems are listed again; an asset already
    // prepared is left as it is.
    if (!s.clip->prepared() || s.clip->typeName().empty())
      for (auto& cp : s.clip->prepare(false)) problem("state \"" + s.name + "\": " + cp);
    // kNotGiven from addState() is caught here; -1 is the valid way to say none.
    if (s.speedParameter >= nParams || (s.speedParameter < 0 && s.speedParameter != -1)) {
      problem("state \"" + s.name + "\": speedParameter is not a parameter");
      s.speedParameter = -1;
    } else if (s.speedParameter >= 0 &&
               parameters_[size_t(s.speedParameter)].type != AnimatorParameterType::Float) {
      problem("state \"" + s.name + "\": speedParameter \"" +
              parameters_[size_t(s.speedParameter)].name + "\" is not a float");
      s.speedParameter = -1;
    }
  }
  if (defaultState_ < 0 || defaultState_ >= nStates) defaultState_ = 0;

  anyTransitions_.clear();
  fromTransitions_.assign(size_t(nStates), {});
  for (int i = 0; i < int(transitions_.size()); ++i) {
    auto& t = transitions_[size_t(i)];
    const std::string where = "transitions[" + std::to_string(i) + "]";
    if (t.from == kNotGiven) {
      problem(where + " has no \"from\"; left out");
      continue;
    }
    if (t.from < kAnyState || t.from >= nStates) {
      problem(where + ".from is not a state; left out");
      continue;
    }
    if (t.to == kNotGiven) {
      problem(where + " has no \"to\"; left out");
      continue;
    }
    if (t.to < 0 || t.to >= nStates) {
      problem(where + ".to is not a state; left out");
      continue;
    }
    bool ok = true;
    // The loop goes on after a fault so that each bad condition is reported. One is enough to drop
    // the transition: without that condition it would fire more easily than content asked.
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      auto& cond = t.conditions[c];
      const std::string cw = where + ".conditions[" + std::to_string(c) + "]";
      if (cond.parameter < 0 || cond.parameter >= nParams) {
        problem(cw + " names no parameter; transition left out");
        ok = false;
      } else if (!conditionSuits(cond)) {
        problem(cw + ": the mode does not suit the " +
                std::string(EnumNames<AnimatorParameterType>::names[int(
                    parameters_[size_t(cond.parameter)].type)]) +
                " parameter \"" + parameters_[size_t(cond.parameter)].name +
                "\"; transition left out");
        ok = false;
      }
    }
    if (!ok) continue;
    // Cleared before the next test, so an Any State transition with an exit time and no conditions
    // is left out there.
    if (t.from == kAnyState && t.hasExitTime) {
      problem(where + ": \"Any State\" transitions have no exit time; it is ignored");
      t.hasExitTime = false;
    }
    if (!t.hasExitTime && t.conditions.empty()) {
      problem(where + " has neither conditions nor an exit time and could never fire; left out");
      continue;
    }
    // Negative, NaN and infinite durations become 0, an immediate switch; an infinite fade would
    // never end.
    if (!(t.duration >= 0.f) || !std::isfinite(t.duration)) t.duration = 0.f;
    if (!std::isfinite(t.offset)) t.offset = 0.f;
    // Indices are added in ascending order and the animator takes the first that fires, so content
    // order is priority.
    if (t.from == kAnyState)
      anyTransitions_.push_back(i);
    else
      fromTransitions_[size_t(t.from)].push_back(i);
  }
  prepared_ = true;
  return problems_;
}

int AnimatorController::findState(std::string_view n) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == n) return int(i);
  return -1;
}

int AnimatorController::findParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return int(i);
  return -1;
}

// A state out of range, or one asked for before the first prepare(), gets the shared empty list,
// so callers can loop without a check.
const std::vector<int>& AnimatorController::transitionsFrom(int state) const {
  static const std::vector<int> none;
  return state >= 0 && size_t(state) < fromTransitions_.size() ? fromTransitions_[size_t(state)]
                                                               : none;
}

// One number fills all three defaults: 2.6 gives 2.6, 3 and true.
int AnimatorController::addParameter(std::string n, AnimatorParameterType type, float def) {
  AnimatorParameter p;
  p.name = std::move(n);
  p.type = type;
  p.defaultFloat = def;
  p.defaultInt = int(std::lround(def));
  p.defaultBool = def != 0.f;
  parameters_.push_back(std::move(p));
  prepared_ = false;
  return int(parameters_.size()) - 1;
}

int AnimatorController::addState(std::string n, std::shared_ptr<AnimationClip> clip, float speed,
                                 std::string_view speedParameter) {
  AnimatorState s;
  s.name = std::move(n);
  s.clip = std::move(clip);
  s.speed = speed;
  s.speedParameter = speedParameter.empty() ? -1 : findParameter(speedParameter);
  if (!speedParameter.empty() && s.speedParameter < 0)
    s.speedParameter = kNotGiven;  // reported by prepare
  states_.push_back(std::move(s));
  prepared_ = false;
  return int(states_.size()) - 1;
}

AnimatorTransition& AnimatorController::addTransition(std::string_view from, std::string_view to) {
  AnimatorTransition t;
  t.from = from == kAnyStateName ? kAnyState : findState(from);
  // findState() answers -1 for an unknown name, the same value as kAnyState; without this a
  // misspelt source would become Any State.
  if (t.from == -1 && from != kAnyStateName) t.from = kNotGiven;
  t.to = findState(to);
  if (t.to < 0) t.to = kNotGiven;
  transitions_.push_back(std::move(t));
  // Changes made later through the returned reference do not clear this, so call prepare() after
  // them.
  prepared_ = false;
  return transitions_.back();
}

// t must belong to this controller, as the index refers to its parameters. An unknown name stores
// -1, which prepare() reports.
void AnimatorController::addCondition(AnimatorTransition& t, std::string_view parameter,
                                      AnimatorConditionMode mode, float threshold) {
  AnimatorCondition c;
  c.parameter = findParameter(parameter);
  c.mode = mode;
  c.threshold = threshold;
  t.conditions.push_back(c);
  prepared_ = false;
}

// An unknown name keeps the previous default. A found index is already valid, so prepared_ is
// unchanged.
void AnimatorController::setDefaultState(std::string_view n) {
  const int i = findState(n);
  if (i >= 0) defaultState_ = i;
}

}  // namespace engine::animation
