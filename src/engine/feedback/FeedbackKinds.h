#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/feedback/FeedbackElement.h"

namespace engine::feedback {

// The element kinds content may name. The built-in ones ("CameraShake", "MaterialFlash",
// "ScalePunch", "Sound", "Haptic") are a fixed table; game modules add theirs to the engine's
// type registry from their register function (a name taken twice throws at start-up):
//   engine::feedback::FeedbackKinds::add<VibrateFeedBack>(types, "VibrateFeedBack");
// Looking up reads the built-in table, then the running engine's registry.
class FeedbackKinds {
 public:
  template <class T>
  static void add(TypeRegistry& types, const std::string& name) {
    refuseBuiltIn(name);
    types.kind<FeedbackElement, T>(name);
  }
  static std::unique_ptr<FeedbackElement> create(std::string_view name);
  // The registered name of an element's kind, or empty.
  static std::string nameOf(const FeedbackElement& e);
  static std::vector<std::string> names();

 private:
  static void refuseBuiltIn(const std::string& name);
};

}  // namespace engine::feedback
