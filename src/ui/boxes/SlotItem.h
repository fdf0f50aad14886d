#pragma once
#include <memory>

#include "core/BaseItem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "messaging/InventoryVariable.h"
#include "ui/boxes/IItemHoming.h"
#include "ui/lists/BaseItem.h"

namespace Runner::Core::UI {

// The on-screen counter of one item, and where granted items of it fly to. An independent slot
// fills itself from the inventory (quantity abbreviated: 12.3k) and follows every change of it;
// while enabled it is a flight target.
//   {"type": "SlotItem", "independent": true, "itemToLoad": {"asset": "Gold"},
//    "Inventory": {"asset": "Inventory"}, "icon": {"object": "Icon"},
//    "quantityText": {"object": "Amount"}}
class SlotItem : public OrbitEngine::UI::BaseItem<ItemWithQuantity>, public IItemHoming {
 public:
  bool independent = false;
  std::shared_ptr<Runner::Core::BaseItem> itemToLoad;
  std::shared_ptr<InventoryVariable> Inventory;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> quantityText;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void UpdateView();

  engine::Transform* TargetTransfrom() override;
  glm::vec2 PositionTarget() override;
  std::shared_ptr<Runner::Core::BaseItem> MainItem() override;
};

}  // namespace Runner::Core::UI
