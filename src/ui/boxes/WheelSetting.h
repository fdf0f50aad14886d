#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "core/BaseItem.h"
#include "core/Singletons.h"

namespace Runner::Core::UI {

// One slice of the wheel: the prize, how many, its chance weight and its colour.
struct SpinItemInfo {
  std::shared_ptr<BaseItem> item;
  int quantity = 1;
  int chance = 1;
  glm::vec4 color{1.f};
  void reflect(engine::FieldIO& io) {
    engine::field(io, "item", item);
    engine::field(io, "quantity", quantity);
    engine::field(io, "chance", chance);
    engine::field(io, "color", color);
  }
};

// A milestone of the wheel's track: granted once the total spins reach claimAt.
struct ItemWheelMainReward {
  ItemWithQuantity item;
  int claimAt = 0;
  Sprite Icon() const { return item.item ? item.item->Icon() : Sprite(); }
  void reflect(engine::FieldIO& io) {
    engine::field(io, "item", item);
    engine::field(io, "claimAt", claimAt);
  }
};

// The lucky wheel's configuration (an asset): speed and turns of a spin, ad spins a day, the
// slices in wheel order, the prize that replaces a skin the player owns, and the milestone
// track in ascending order (its last claimAt is the track's length).
class WheelSetting : public OrbitEngine::Core::GlobalConfigSerialized<WheelSetting> {
 public:
  float maxSpeed = 600.f;  // degrees per second
  int CountRoll = 5;       // full turns per spin
  int CountRolWatchADSEachDay = 5;
  std::vector<SpinItemInfo> items;
  SpinItemInfo fallbackItemReplaceSkin;
  std::vector<ItemWheelMainReward> mainRewards;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "maxSpeed", maxSpeed);
    engine::field(io, "CountRoll", CountRoll);
    engine::field(io, "CountRolWatchADSEachDay", CountRolWatchADSEachDay);
    engine::field(io, "items", items);
    engine::field(io, "fallbackItemReplaceSkin", fallbackItemReplaceSkin);
    engine::field(io, "mainRewards", mainRewards);
    if (!io.isReading()) return;
    for (size_t i = 1; i < mainRewards.size(); ++i)
      if (mainRewards[i].claimAt < mainRewards[i - 1].claimAt)
        io.fail("mainRewards", "claimAt must not go down (entry " + std::to_string(i) + ")");
    for (auto& s : items)
      if (s.chance < 0) io.fail("items", "a slice's chance must be 0 or more");
  }
};

}  // namespace Runner::Core::UI
