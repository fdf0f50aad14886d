#pragma once

namespace Runner::Core::UI {

// A box the home screen opens (the daily reward, the wheel, the shop, the rating box).
class IMenuBox {
 public:
  virtual ~IMenuBox() = default;
  virtual void show() = 0;
};

}  // namespace Runner::Core::UI
