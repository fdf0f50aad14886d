#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/boxes/WheelSetting.h"
#include "ui/framework/FeedBackAction.h"
#include "ui/lists/BaseItem.h"

namespace Runner::Core::UI {

// A milestone as the track shows it.
struct ItemWheelMainRewardInstanced {
  ItemWheelMainReward info;
  bool claimed = false;
  bool readyToClaim = false;
};

// One milestone on the wheel's track: its prize, the spins it needs, a claimed look, and a
// feedback for "reachable" or not.
class ItemWheelMainRewardUI : public OrbitEngine::UI::BaseItem<ItemWheelMainRewardInstanced> {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> quantity;
  engine::Ref<engine::GameObject> claimedLayer;
  engine::Ref<OrbitEngine::UI::FeedBackAction> ableClaimAction;
  engine::Ref<OrbitEngine::UI::FeedBackAction> unableClaimAction;

  void reflect(engine::FieldIO& io) override;
  void setData(std::shared_ptr<ItemWheelMainRewardInstanced> data) override;
};

}  // namespace Runner::Core::UI
