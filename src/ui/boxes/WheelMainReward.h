#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"
#include "ui/boxes/ItemWheelMainRewardUI.h"
#include "ui/boxes/WheelSetting.h"
#include "ui/lists/BaseBox.h"

namespace Runner::Core::UI {

// The wheel's milestone track: a bar filling with the total spins and one row per milestone
// along it. A milestone is granted (once, for ever) as soon as the total reaches it, and its
// prize flies from its row.
class WheelMainReward
    : public OrbitEngine::UI::BaseBox<ItemWheelMainRewardUI, ItemWheelMainRewardInstanced> {
 public:
  std::shared_ptr<UI::WheelSetting> setting;  // content: "WheelSetting"
  std::shared_ptr<IntVariable> CountRoll;     // total spins ("CountSpin")
  glm::vec2 offsetItem{0.f};                  // y: the rows' height on the bar
  engine::Ref<engine::ui::Image> processBar;
  std::shared_ptr<InventoryVariable> inventory;

  static constexpr const char* kClaimedKey = "ListMaiWheelRewardClaimed";
  static constexpr float kFillSeconds = 0.25f;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void UpdateView(bool imediately);
  void OnClickClaim(ItemWheelMainRewardUI& row);

  // The milestones granted so far, as saved.
  static std::vector<int> LoadClaimed();
  static void SaveClaimed(const std::vector<int>& claimed);

 private:
  void OnSpinsChanged();
  void placeRows(int trackLength);
};

}  // namespace Runner::Core::UI
