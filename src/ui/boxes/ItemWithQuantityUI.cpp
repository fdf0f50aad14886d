/*
 * Fills a reward row from an item and its quantity, leaving the widgets untouched when the record
 * is null.
 */
#include "ui/boxes/ItemWithQuantityUI.h"

#include <string>

#include "engine/core/Reflect.h"

namespace Runner::Core::UI {

void ItemWithQuantityUI::reflect(engine::FieldIO& io) {
  engine::field(io, "icon", icon);
  engine::field(io, "quantity", quantity);
}

void ItemWithQuantityUI::setData(std::shared_ptr<ItemWithQuantity> data) {
  BaseItem::setData(data);
  if (!data) return;
  // A record without an item keeps the previous sprite, while its quantity is still written.
  if (auto* i = icon.get(); i && data->item) i->sprite = data->item->Icon();
  if (auto* q = quantity.get()) q->setText("+" + std::to_string(data->quantity));
}

}  // namespace Runner::Core::UI
