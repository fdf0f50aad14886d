#pragma once
#include <functional>
#include <string_view>

namespace Runner::Core::UI {

// A screen whose public operations buttons call by name (the scene's wiring of controls to
// operations): the bound operation, or an empty function when it has none of that name.
class IButtonOperations {
 public:
  virtual ~IButtonOperations() = default;
  virtual std::function<void()> Operation(std::string_view name) = 0;
};

}  // namespace Runner::Core::UI
