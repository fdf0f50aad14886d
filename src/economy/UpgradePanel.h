#pragma once
#include <string>

#include "core/BaseItem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "messaging/InventoryVariable.h"

// What the income and attack panels share.
namespace upgrade_panel {

// The gold of the inventory: a fresh item whose only set field is the ID "dollar".
int goldIn(const InventoryVariable* inventory);
void payGold(InventoryVariable& inventory, int price);

// A price as the panels show it.
std::string priceText(int gold);

// Available: the marker and the enabled button show; else the disabled button alone.
void showAvailability(bool available, engine::GameObject* marker,
                      const engine::Ref<engine::ui::Button>& on,
                      const engine::Ref<engine::ui::Button>& off);

void setText(const engine::Ref<engine::ui::Text>& label, const std::string& text);

}  // namespace upgrade_panel
