/*
 * Shows a wheel milestone: setData copies the prize icon, the spin count and the claimed look from
 * the record, then starts one of two feedbacks.
 */
#include "ui/boxes/ItemWheelMainRewardUI.h"

namespace Runner::Core::UI {

void ItemWheelMainRewardUI::reflect(engine::FieldIO& io) {
  engine::field(io, "icon", icon);
  engine::field(io, "quantity", quantity);
  engine::field(io, "claimedLayer", claimedLayer);
  engine::field(io, "ableClaimAction", ableClaimAction);
  engine::field(io, "unableClaimAction", unableClaimAction);
}

void ItemWheelMainRewardUI::setData(std::shared_ptr<ItemWheelMainRewardInstanced> data) {
  BaseItem::setData(data);
  if (!data) return;
  if (auto* t = quantity.get()) t->setText(std::to_string(data->info.claimAt));
  if (auto* i = icon.get()) i->sprite = data->info.Icon();
  if (auto* g = claimedLayer.get()) g->setActive(data->claimed);
  // A claimed milestone counts as unable even when readyToClaim is still true; the able feedback
  // needs ready and not claimed.
  if (!data->readyToClaim || data->claimed) {
    if (auto* a = unableClaimAction.get()) a->Play();
  } else if (auto* a = ableClaimAction.get()) {
    a->Play();
  }
}

}  // namespace Runner::Core::UI
