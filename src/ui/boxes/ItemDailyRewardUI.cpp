/*
 * Fills one calendar row from its day's data: the layers for its state, the icon, the quantity and
 * the day number.
 */
#include "ui/boxes/ItemDailyRewardUI.h"

#include "core/utils/Extensions.h"

namespace Runner::Core::UI {

void ItemDailyRewardUI::reflect(engine::FieldIO& io) {
  engine::field(io, "currentDayLayer", currentDayLayer);
  engine::field(io, "claimedLayer", claimedLayer);
  engine::field(io, "unClaimedLayer", unClaimedLayer);
  engine::field(io, "quantityText", quantityText);
  engine::field(io, "icon", icon);
  engine::field(io, "dayText", dayText);
}

// Only two item ids get a text: 3 of "key" read "x3", and "dollar" goes through the number
// shortener. Other items, or none, leave the text empty.
std::string ItemDailyRewardUI::QuantityText(const ItemWithQuantity& item) {
  if (!item.item) return {};
  if (item.item->ID == "key") return "x" + std::to_string(item.quantity);
  if (item.item->ID == "dollar") return Ultis::Extensions::ToKMBTA2(std::to_string(item.quantity));
  return {};
}

void ItemDailyRewardUI::setData(std::shared_ptr<ItemDailyRewardInstanced> data) {
  BaseItem::setData(data);
  // Null data still reaches the base class, but the row keeps its last look.
  if (!data) return;
  if (auto* g = currentDayLayer.get()) g->setActive(data->now);
  if (auto* g = claimedLayer.get()) g->setActive(data->claimed);
  if (auto* g = unClaimedLayer.get()) g->setActive(!data->claimed);
  if (auto* i = icon.get()) i->sprite = data->info.Icon();
  if (auto* t = quantityText.get()) t->setText(QuantityText(data->info.item));
  // Index counts from zero, so the first row reads "Day 1".
  if (auto* t = dayText.get()) t->setText("Day " + std::to_string(Index + 1));
}

}  // namespace Runner::Core::UI
