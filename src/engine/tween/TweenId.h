#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine::tween {

// What a tween can be labelled with so it can be killed by label: a number, a text, or an
// object's address (e.g. a panel's scene object).
class TweenId {
 public:
  TweenId() = default;
  template <std::integral I>
  TweenId(I number) : value_(static_cast<std::int64_t>(number)) {}
  TweenId(std::string text) : value_(std::move(text)) {}
  TweenId(std::string_view text) : value_(std::string(text)) {}
  TweenId(const char* text) : value_(std::string(text ? text : "")) {}
  TweenId(const void* object) : value_(object) {}
  template <class T>
  TweenId(const std::shared_ptr<T>& object) : value_(static_cast<const void*>(object.get())) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, std::int64_t, std::string, const void*> value_;
};

}  // namespace engine::tween
