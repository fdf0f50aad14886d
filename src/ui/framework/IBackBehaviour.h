#pragma once

namespace OrbitEngine::UI {

// What a back press (Escape, the phone's back button) does to an open panel. The dispatcher
// hands a press to the open implementers from the highest index down, calling OnBack on each,
// and stops at the first whose BlockHere is true.
class IBackBehaviour {
 public:
  virtual ~IBackBehaviour() = default;
  virtual void OnBack() = 0;
  virtual int GetIndex() = 0;
  virtual bool BlockHere() = 0;
};

}  // namespace OrbitEngine::UI
