/*
 * Reads and changes item quantities in the slots of a shared inventory. A write finds or creates
 * the slot, limits the quantity and then notifies listeners; a read of an absent item gives 0 and
 * adds no slot.
 */
#include "messaging/InventoryVariable.h"

#include <algorithm>
#include <climits>

using Runner::Core::BaseItem;
using Runner::Core::SlotInventoryInfo;

int InventoryVariable::GetQuantityItem(const BaseItem& item) const {
  for (auto& s : Value().slots)
    if (s.itemID == item.ID) return s.quantity;
  return 0;
}

SlotInventoryInfo& InventoryVariable::slotFor(const BaseItem& item) {
  auto& slots = MutableValue().slots;
  for (auto& s : slots)
    if (s.itemID == item.ID) return s;
  slots.push_back({item.ID, 0});
  return slots.back();
}

int InventoryVariable::capped(const BaseItem& item, long long q) {
  q = std::max(0LL, q);
  // A weight of 30 allows 3 items and one above 100 allows none. Smaller weights skip the
  // division, including by zero.
  if (item.weight >= 1) q = std::min<long long>(q, 100 / item.weight);
  return int(std::min<long long>(q, INT_MAX));
}

void InventoryVariable::SetQuantityItem(const BaseItem& item, int quantity) {
  slotFor(item).quantity = capped(item, quantity);
  Notify();
}

void InventoryVariable::ChangeQuantityItem(const BaseItem& item, int change) {
  auto& slot = slotFor(item);
  // Summed wide so that a large gain cannot wrap round to a negative count.
  slot.quantity = capped(item, (long long)slot.quantity + change);
  Notify();
}
