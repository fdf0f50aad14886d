/*
 * Keeps the shop's ad counts in the save game as a list of records. Load returns a separate copy,
 * so a change made through For lasts only once Save is called on that same copy.
 */
#include "ui/boxes/ShopDatabase.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/SaveGame.h"

namespace Runner::Core::UI {

ShopAdCounts ShopAdCounts::Load() {
  ShopAdCounts out;
  auto saved = SaveGame::LoadRecord(kKey);
  if (!saved) return out;
  if (!saved->is_array()) {
    spdlog::warn("ZUM shop: the saved \"{}\" is not a list; read as empty", kKey);
    return out;
  }
  // Malformed entries are skipped one by one, so the rest survive. Saving this copy later writes
  // the list without them.
  for (auto& e : *saved) {
    if (!e.is_object() || !e.contains("itemID") || !e["itemID"].is_string() ||
        !e.contains("countWatchADS") || !e["countWatchADS"].is_number_integer()) {
      spdlog::warn(
          "ZUM shop: an entry of the saved \"{}\" is not {{itemID, countWatchADS}}; left out",
          kKey);
      continue;
    }
    out.entries.push_back({e["itemID"].get<std::string>(), e["countWatchADS"].get<int>()});
  }
  return out;
}

void ShopAdCounts::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (auto& e : entries)
    list.push_back({{"itemID", e.itemID}, {"countWatchADS", e.countWatchADS}});
  SaveGame::SaveRecord(kKey, list);
}

// The reference points into the vector, so a later call that adds an entry may invalidate it.
WatchADSShop& ShopAdCounts::For(const std::string& itemID) {
  for (auto& e : entries)
    if (e.itemID == itemID) return e;
  entries.push_back({itemID, 0});
  return entries.back();
}

// Unlike For, this adds nothing for an unknown item, which suits drawing code.
int ShopAdCounts::CountFor(const std::string& itemID) const {
  for (auto& e : entries)
    if (e.itemID == itemID) return e.countWatchADS;
  return 0;
}

}  // namespace Runner::Core::UI
