#pragma once
#include <memory>

#include "core/BaseItem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/lists/BaseItem.h"

namespace Runner::Core::UI {

// A plus-quantity row: the item's icon and "+250".
//   {"type": "ItemWithQuantityUI", "icon": {"object": "Icon"}, "quantity": {"object": "Amount"}}
class ItemWithQuantityUI : public OrbitEngine::UI::BaseItem<ItemWithQuantity> {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> quantity;

  void reflect(engine::FieldIO& io) override;
  void setData(std::shared_ptr<ItemWithQuantity> data) override;
};

}  // namespace Runner::Core::UI
