#pragma once
#include "core/BaseItem.h"
#include "ui/boxes/ItemWithQuantityUI.h"
#include "ui/lists/BaseBox.h"

namespace Runner::Core::UI {

// A list of plus-quantity rows, one per item granted.
//   {"type": "BoxItemQuantity", "attachMent": {"object": "Rows"}, "itemTemplate":
//    {"template": "Reward Row"}}
class BoxItemQuantity : public OrbitEngine::UI::BaseBox<ItemWithQuantityUI, ItemWithQuantity> {};

}  // namespace Runner::Core::UI
