#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Runner::Core::UI {

// Keeps `target` switched on exactly while any of `sources` is: one group of controls shared by
// several panels (the end-of-level box's payout, shown with the win and the loss panels).
// Checked late in every frame; it costs a few flag reads.
//   {"type": "ActiveWithAny", "target": {"object": "Payout"}, "sources": [{"object": "Win"}]}
class ActiveWithAny : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  std::vector<engine::Ref<engine::GameObject>> sources;

  void reflect(engine::FieldIO& io) override;
  void lateUpdate() override;
};

}  // namespace Runner::Core::UI
