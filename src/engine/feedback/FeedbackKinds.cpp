/*
 * Turns kind names into new feedback elements, and elements back into names, from two sources: a
 * fixed table of built-in kinds and the type registry of the running engine. Lookups go through
 * the table first, and without a running engine they work on the table alone. Adding a kind under
 * a built-in name is refused, since the table would hide it from create().
 */
#include "engine/feedback/FeedbackKinds.h"

#include <functional>
#include <stdexcept>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/HapticFeedback.h"
#include "engine/feedback/MaterialFlashFeedback.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"

namespace engine::feedback {
namespace {
struct Kind {
  const char* name;
  std::type_index type;
  std::unique_ptr<FeedbackElement> (*make)();
};

template <class T>
Kind builtIn(const char* name) {
  return {name, std::type_index(typeid(T)),
          []() -> std::unique_ptr<FeedbackElement> { return std::make_unique<T>(); }};
}

// Built once, never changed.
const std::vector<Kind>& builtIns() {
  static const std::vector<Kind> all = {
      builtIn<CameraShakeFeedback>("CameraShake"), builtIn<MaterialFlashFeedback>("MaterialFlash"),
      builtIn<ScalePunchFeedback>("ScalePunch"),   builtIn<SoundFeedback>("Sound"),
      builtIn<HapticFeedback>("Haptic"),
  };
  return all;
}

const TypeRegistry* registry() {
  Engine* e = Engine::current();
  return e ? &e->types() : nullptr;
}
}  // namespace

void FeedbackKinds::refuseBuiltIn(const std::string& name) {
  for (const auto& k : builtIns())
    if (name == k.name)
      throw std::logic_error("type registry: the feedback kind \"" + name + "\" is built in");
}

std::unique_ptr<FeedbackElement> FeedbackKinds::create(std::string_view name) {
  for (const auto& k : builtIns())
    if (name == k.name) return k.make();
  const auto* types = registry();
  // Null when no engine runs and the table lacks the name, so a caller outside an engine must
  // check the result.
  return types ? types->createKind<FeedbackElement>(name) : nullptr;
}

std::string FeedbackKinds::nameOf(const FeedbackElement& e) {
  // typeid on the reference gives the object's dynamic type and the match is exact: a class
  // derived from a built-in element does not take its base's name.
  const std::type_index t(typeid(e));
  for (const auto& k : builtIns())
    if (k.type == t) return k.name;
  const auto* types = registry();
  return types ? types->kindName<FeedbackElement>(e) : std::string();
}

// Built-in names come first, in table order. FeedbackSlot::reflect() uses a position in this list
// as its kind, so that number holds just for the copy it was read against.
std::vector<std::string> FeedbackKinds::names() {
  std::vector<std::string> out;
  for (const auto& k : builtIns()) out.push_back(k.name);
  if (const auto* types = registry())
    for (auto& n : types->kindNames<FeedbackElement>()) out.push_back(std::move(n));
  return out;
}

}  // namespace engine::feedback
