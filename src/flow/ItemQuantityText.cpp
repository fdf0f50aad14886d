/*
 * Reads an item's count from the inventory and writes it to a label, once on enable and again
 * whenever the inventory notifies its listeners.
 */
#include "flow/ItemQuantityText.h"

#include "core/utils/Extensions.h"

void ItemQuantityText::reflect(engine::FieldIO& io) {
  engine::field(io, "inventory", inventory);
  engine::field(io, "itemID", itemID);
  engine::field(io, "text", text);
}

// item_ must have its ID before the first Refresh, which looks the quantity up with it; a later
// change of itemID counts from the next enable.
void ItemQuantityText::onEnable() {
  if (!text)
    if (auto* t = getComponent<engine::ui::Text>()) text = t->ref<engine::ui::Text>();
  item_.ID = itemID;
  if (inventory) inventory->AddListener(this, &ItemQuantityText::Refresh);
  Refresh();
}

void ItemQuantityText::onDisable() {
  if (inventory) inventory->RemoveListener(this, &ItemQuantityText::Refresh);
}

void ItemQuantityText::Refresh() {
  auto* label = text.get();
  if (!label) return;
  const int quantity = inventory ? inventory->GetQuantityItem(item_) : 0;
  label->setText(Runner::Core::Ultis::Extensions::ToKMBTA2(std::to_string(quantity)));
}
