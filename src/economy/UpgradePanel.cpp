/*
 * Stateless helpers through which both panels read and spend gold and draw prices and buttons.
 * Missing labels, markers and buttons are skipped.
 */
#include "economy/UpgradePanel.h"

#include "engine/core/GameObject.h"

namespace upgrade_panel {

namespace {
// Reading and paying both build their item here, so they address the same inventory entry.
Runner::Core::BaseItem goldItem() {
  Runner::Core::BaseItem gold;
  gold.ID = "dollar";
  return gold;
}
}  // namespace

int goldIn(const InventoryVariable* inventory) {
  return inventory ? inventory->GetQuantityItem(goldItem()) : 0;
}

void payGold(InventoryVariable& inventory, int price) {
  // The balance is not checked here; callers compare the gold with the price first.
  inventory.ChangeQuantityItem(goldItem(), -price);
}

std::string priceText(int gold) {
  return std::to_string(gold);  // prices read in full, as the panel shows them
}

void showAvailability(bool available, engine::GameObject* marker,
                      const engine::Ref<engine::ui::Button>& on,
                      const engine::Ref<engine::ui::Button>& off) {
  if (marker) marker->setActive(available);
  // The two buttons get opposite states from one flag, so they cannot both show after this call.
  if (auto* b = on.get()) b->gameObject().setActive(available);
  if (auto* b = off.get()) b->gameObject().setActive(!available);
}

void setText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->setText(text);
}

}  // namespace upgrade_panel
