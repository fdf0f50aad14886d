#pragma once
#include <vector>

#include "core/BaseItem.h"
#include "core/Singletons.h"

namespace Runner::Core::UI {

// One day of the calendar.
struct ItemDailyReward {
  ItemWithQuantity item;
  bool SpecialDay = false;  // for the look of the row only
  // The icon of the day's item; none without an item.
  Sprite Icon() const { return item.item ? item.item->Icon() : Sprite(); }
  void reflect(engine::FieldIO& io) {
    engine::field(io, "item", item);
    engine::field(io, "SpecialDay", SpecialDay);
  }
};

// The daily reward calendar (a configuration asset): its days, first day first, and the least
// time between two claims.
//   {"type": "DailyRewardSetting", "name": "Daily Reward Setting", "deltaTimeEachReward": 86400,
//    "items": [{"item": {"item": {"asset": "Gold"}, "quantity": 100}}, ...]}
class DailyRewardSetting : public OrbitEngine::Core::GlobalConfigSerialized<DailyRewardSetting> {
 public:
  double deltaTimeEachReward = 86400.0;  // seconds
  std::vector<ItemDailyReward> items;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "deltaTimeEachReward", deltaTimeEachReward);
    engine::field(io, "items", items);
    if (io.isReading() && !(deltaTimeEachReward >= 0.0))
      io.fail("deltaTimeEachReward", "must be 0 or more seconds");
  }
};

// A calendar row as the popup shows it.
struct ItemDailyRewardInstanced {
  ItemDailyReward info;
  bool claimed = false;
  bool now = false;  // the day the next claim takes
};

}  // namespace Runner::Core::UI
