/*
 * Converts the inventory to JSON and back, as an object whose "slots" array holds an item ID and a
 * quantity per slot. Reading is all or nothing: the first bad slot ends it with no inventory.
 */
#include "core/Inventory.h"

#include <nlohmann/json.hpp>

namespace Runner::Core {

nlohmann::json Inventory::toJson() const {
  // Made an array explicitly: an empty inventory would otherwise write null, which fromJson
  // rejects.
  nlohmann::json slotsJson = nlohmann::json::array();
  for (auto& s : slots) slotsJson.push_back({{"itemID", s.itemID}, {"quantity", s.quantity}});
  return {{"slots", slotsJson}};
}

std::optional<Inventory> Inventory::fromJson(const nlohmann::json& j, std::string* error) {
  auto bad = [&](const std::string& why) -> std::optional<Inventory> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object() || !j.contains("slots") || !j["slots"].is_array())
    return bad("no \"slots\" list");
  Inventory inv;
  for (size_t i = 0; i < j["slots"].size(); ++i) {
    const auto& s = j["slots"][i];
    // The order matters, since a const lookup requires the key to exist. A quantity of 2.0 is
    // refused, while -1 passes.
    if (!s.is_object() || !s.contains("itemID") || !s["itemID"].is_string() ||
        !s.contains("quantity") || !s["quantity"].is_number_integer())
      return bad("slot " + std::to_string(i) + " needs \"itemID\" text and a whole \"quantity\"");
    inv.slots.push_back({s["itemID"].get<std::string>(), s["quantity"].get<int>()});
  }
  return inv;
}

}  // namespace Runner::Core
