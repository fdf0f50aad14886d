#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/feedback/FeedbackElement.h"

namespace engine::feedback {

// The element kinds content may name. The built-in ones ("CameraShake", "MaterialFlash",
// "ScalePunch", "Sound", "Haptic") are always there; game modules add theirs:
//   engine::feedback::FeedbackKinds::add<VibrateFeedBack>("VibrateFeedBack");
class FeedbackKinds {
 public:
  using Factory = std::function<std::unique_ptr<FeedbackElement>()>;

  template <class T>
  static void add(std::string name) {
    add(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
  }
  static void add(std::string name, const std::type_info& type, Factory make);
  static std::unique_ptr<FeedbackElement> create(std::string_view name);
  // The registered name of an element's kind, or empty.
  static std::string nameOf(const FeedbackElement& e);
  static std::vector<std::string> names();
};

}  // namespace engine::feedback
