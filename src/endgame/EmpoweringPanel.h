#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "messaging/Channels.h"
#include "player/EmpoweringType.h"

class EmpoweringPanelTriggerer;

// A power gate on the track: the hero running through it adds to or multiplies its attack.
// Gates may be grouped (EmpoweringPanelsGroups): taking one switches its siblings' triggers off.
// After a revive every gate can be taken again.
class EmpoweringPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> visibleParts;
  engine::Ref<engine::ui::Text> powerText;
  engine::Ref<engine::GameObject> empoweringFX;
  engine::Ref<EmpoweringPanelTriggerer> empoweringPanelTriggerer;
  EMPOWERING_TYPE empoweringType = EMPOWERING_TYPE::ADD;
  int empoweringValue = 10;
  std::shared_ptr<RevieEventGameEvent> onPlayerReviving;

  // "+10" or "x2".
  std::string Label() const;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void OnTouchingPlayer();
  void OnPlayerReviving();
  // A sibling of its group was taken: this gate's trigger goes off (its visuals stay).
  void OnOtherPanelTouchingPlayer();
};

// The gate's trigger volume (its own object).
class EmpoweringPanelTriggerer : public engine::Component {
 public:
  engine::Ref<EmpoweringPanel> empoweringPanel;
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "empoweringPanel", empoweringPanel);
  }
  void onTriggerEnter(engine::Collider& other) override;
};
