#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace Runner::Core {

struct SlotInventoryInfo {
  std::string itemID;
  int quantity = 0;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "itemID", itemID);
    engine::field(io, "quantity", quantity);
  }
  bool operator==(const SlotInventoryInfo&) const = default;
};

// The player's items; saved as one record.
struct Inventory {
  std::vector<SlotInventoryInfo> slots;
  void reflect(engine::FieldIO& io) { engine::field(io, "slots", slots); }
  bool operator==(const Inventory&) const = default;

  nlohmann::json toJson() const;
  // None when the record is malformed (the caller keeps what it has).
  static std::optional<Inventory> fromJson(const nlohmann::json& j, std::string* error = nullptr);
};

}  // namespace Runner::Core
