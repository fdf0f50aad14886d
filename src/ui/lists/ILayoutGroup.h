#pragma once

namespace OrbitEngine::UI {

// A component that arranges its children when asked (a list box re-runs these after binding).
class ILayoutGroup {
 public:
  virtual ~ILayoutGroup() = default;
  virtual void Reposition() = 0;
};

}  // namespace OrbitEngine::UI
