#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "messaging/InventoryVariable.h"

// A label showing how many of one item the inventory holds, in the abbreviated quantity format
// (ToKMBTA2), kept current while enabled: the owned-gold counter of the home screen.
//   {"type": "ItemQuantityText", "inventory": {"asset": "Inventory"}, "itemID": "dollar"}
// The label is the Text on the same object when none is set.
class ItemQuantityText : public engine::Component {
 public:
  std::shared_ptr<InventoryVariable> inventory;
  std::string itemID = "dollar";
  engine::Ref<engine::ui::Text> text;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void Refresh();

 private:
  Runner::Core::BaseItem item_;
};
