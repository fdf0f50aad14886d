#pragma once
#include "core/BaseAbstractItem.h"
#include "core/CategoryItem.h"

namespace Runner::Core {

// A catalogue item. weight >= 1 caps what the inventory holds at 100 / weight.
class BaseItem : public BaseAbstractItem {
 public:
  std::shared_ptr<CategoryItem> category;
  int weight = 0;
  void reflect(engine::FieldIO& io) override {
    BaseAbstractItem::reflect(io);
    engine::field(io, "category", category);
    engine::field(io, "weight", weight);
  }
};

// A hero.
class CharacterItem : public BaseItem {};

// An item and how many of it.
struct ItemWithQuantity {
  std::shared_ptr<BaseItem> item;
  int quantity = 0;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "item", item);
    engine::field(io, "quantity", quantity);
  }
};

}  // namespace Runner::Core
