/*
 * Shows how many of one item the inventory holds and serves as a target for items flying to their
 * counter. While enabled, it follows the inventory and is registered in HomingTargets. UpdateView
 * stores the item and count as the record, and MainItem answers from that record.
 */
#include "ui/boxes/SlotItem.h"

#include <string>

#include "core/utils/Extensions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "ui/boxes/HomingTargets.h"

namespace Runner::Core::UI {

void SlotItem::reflect(engine::FieldIO& io) {
  engine::field(io, "independent", independent);
  engine::field(io, "itemToLoad", itemToLoad);
  engine::field(io, "Inventory", Inventory);
  engine::field(io, "icon", icon);
  engine::field(io, "quantityText", quantityText);
}

void SlotItem::onEnable() {
  // Comes before the registration, so an independent slot already has its record when it becomes a
  // target.
  UpdateView();
  if (Inventory) Inventory->AddListener(this, &SlotItem::UpdateView);
  HomingTargets::of(engine::Engine::get()).add(*this, *this);
}

// Undoes both registrations of onEnable, so a disabled slot is neither updated nor listed as a
// target.
void SlotItem::onDisable() {
  if (Inventory) Inventory->RemoveListener(this, &SlotItem::UpdateView);
  HomingTargets::of(engine::Engine::get()).remove(*this);
}

// Does nothing for a slot that is not independent, whose record has to come from a setData call
// elsewhere.
void SlotItem::UpdateView() {
  if (!independent || !itemToLoad) return;
  if (auto* i = icon.get()) i->sprite = itemToLoad->Icon();
  // An inventory without a slot for the item shows 0.
  int quantity = 0;
  if (Inventory)
    for (const auto& s : Inventory->Value().slots)
      if (s.itemID == itemToLoad->ID) {
        quantity = s.quantity;
        break;
      }
  // A fresh record on each update, so a holder of the earlier one does not see it change.
  setData(std::make_shared<ItemWithQuantity>(ItemWithQuantity{itemToLoad, quantity}));
  if (auto* t = quantityText.get())
    t->setText(Runner::Core::Ultis::Extensions::ToKMBTA2(std::to_string(quantity)));
}

engine::Transform* SlotItem::TargetTransfrom() {
  auto* i = icon.get();
  return i ? &i->transform() : nullptr;
}

// Without an icon, or with one that has no RectTransform, the position is (0, 0).
glm::vec2 SlotItem::PositionTarget() {
  auto* i = icon.get();
  auto* rect = i ? i->getComponent<engine::ui::RectTransform>() : nullptr;
  return rect ? rect->designPivot() : glm::vec2(0.f);
}

std::shared_ptr<Runner::Core::BaseItem> SlotItem::MainItem() {
  return Data() ? Data()->item : nullptr;
}

}  // namespace Runner::Core::UI
