#include "engine/feedback/FeedbackKinds.h"

#include <typeindex>

#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/HapticFeedback.h"
#include "engine/feedback/MaterialFlashFeedback.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"

namespace engine::feedback {
namespace {
struct Kind {
  std::string name;
  std::type_index type;
  FeedbackKinds::Factory make;
};

std::vector<Kind>& kinds() {
  static std::vector<Kind> all = [] {
    std::vector<Kind> k;
    auto builtIn = [&k]<class T>(const char* name) {
      k.push_back({name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }});
    };
    builtIn.operator()<CameraShakeFeedback>("CameraShake");
    builtIn.operator()<MaterialFlashFeedback>("MaterialFlash");
    builtIn.operator()<ScalePunchFeedback>("ScalePunch");
    builtIn.operator()<SoundFeedback>("Sound");
    builtIn.operator()<HapticFeedback>("Haptic");
    return k;
  }();
  return all;
}
}  // namespace

void FeedbackKinds::add(std::string name, const std::type_info& type, Factory make) {
  for (auto& k : kinds())
    if (k.name == name) {
      k.type = std::type_index(type);
      k.make = std::move(make);
      return;
    }
  kinds().push_back({std::move(name), std::type_index(type), std::move(make)});
}

std::unique_ptr<FeedbackElement> FeedbackKinds::create(std::string_view name) {
  for (auto& k : kinds())
    if (k.name == name) return k.make();
  return nullptr;
}

std::string FeedbackKinds::nameOf(const FeedbackElement& e) {
  const std::type_index t(typeid(e));
  for (auto& k : kinds())
    if (k.type == t) return k.name;
  return {};
}

std::vector<std::string> FeedbackKinds::names() {
  std::vector<std::string> out;
  for (auto& k : kinds()) out.push_back(k.name);
  return out;
}

}  // namespace engine::feedback
