#pragma once
#include <memory>
#include <vector>

#include "core/BaseItem.h"
#include "core/Singletons.h"

namespace Runner::Core {

// One prize of the chest room: what and how many, its weight in the draw, and whether it has
// been given as the room's best prize (in memory only).
struct ItemRewardChest {
  std::shared_ptr<BaseItem> item;
  int quantity = 1;
  int percent = 0;
  bool status = false;
  void ResetStatus() { status = false; }
  void reflect(engine::FieldIO& io) {
    engine::field(io, "item", item);
    engine::field(io, "quantity", quantity);
    engine::field(io, "percent", percent);
  }
};

// The chest room's prizes (a global configuration asset).
//   {"type": "BoxChestSetting", "name": "Box Chest Setting", "items": [{"item": {"asset":
//    "Gold"}, "quantity": 100, "percent": 50}, ...]}
class BoxChestSetting : public OrbitEngine::Core::GlobalConfigSerialized<BoxChestSetting> {
 public:
  std::vector<ItemRewardChest> items;

  void reflect(engine::FieldIO& io) override { engine::field(io, "items", items); }

  std::vector<ItemRewardChest>& GetAllReward() { return items; }
  // The sum of every percent.
  int GetTotalPercent() const;
  // The best prize: the last entry that is not common and has not been given yet; once every
  // one has been given the marks are cleared and the first one that is not common is taken.
  // None when every entry is common.
  ItemRewardChest* GetBestPrice();
  void ResetItemStatus();
  // The entry a roll r in [0, total) draws: the first whose running sum of percents exceeds r,
  // else entry 0; -1 when there is none.
  int IndexForRoll(int r) const;
};

}  // namespace Runner::Core
