#pragma once
#include <string>

#include "core/BaseItem.h"

namespace Runner::Core::UI {

// The category ids the reward screens test.
inline constexpr const char* kCategoryCharacter = "Character";
inline constexpr const char* kCategoryHat = "Hat";
inline constexpr const char* kCategoryWeapon = "Weapon";
inline constexpr const char* kCategoryCommon = "Common";

// The item's category id; empty when it has no category.
inline std::string CategoryId(const BaseItem& item) {
  return item.category ? item.category->ID : std::string();
}
// Currencies and consumables (gold, keys): they fly to their counter instead of a skin card.
inline bool IsCommon(const BaseItem& item) { return CategoryId(item) == kCategoryCommon; }

}  // namespace Runner::Core::UI
