#pragma once
#include "core/BaseItem.h"
#include "core/Inventory.h"
#include "messaging/Variable.h"

// The player's inventory as a shared variable. Quantities are never negative and an item
// with a weight of at least 1 is capped at 100 / weight.
class InventoryVariable : public Variable<Runner::Core::Inventory> {
 public:
  int GetQuantityItem(const Runner::Core::BaseItem& item) const;
  void SetQuantityItem(const Runner::Core::BaseItem& item, int quantity);
  void ChangeQuantityItem(const Runner::Core::BaseItem& item, int change);

 private:
  Runner::Core::SlotInventoryInfo& slotFor(const Runner::Core::BaseItem& item);
  static int capped(const Runner::Core::BaseItem& item, long long quantity);
};
