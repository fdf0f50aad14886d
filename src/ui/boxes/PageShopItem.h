#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/boxes/ItemShopUI.h"

namespace Runner::Core::UI {

// A page of the shop: its cells, filled in order, blank cells after the page's records.
class PageShopItem : public engine::Component {
 public:
  std::vector<engine::Ref<ItemShopUI>> items;

  void reflect(engine::FieldIO& io) override { engine::field(io, "items", items); }
  void SetData(const std::vector<std::shared_ptr<ItemShopInfo>>& list) {
    for (size_t i = 0; i < items.size(); ++i) {
      auto* cell = items[i].get();
      if (!cell) continue;
      cell->gameObject().setActive(true);
      cell->Index = int(i);
      if (i < list.size()) {
        cell->setData(list[i]);
      } else {
        auto blank = std::make_shared<ItemShopInfo>();
        blank->isEmpty = true;
        cell->setData(blank);
      }
    }
  }
};

}  // namespace Runner::Core::UI
