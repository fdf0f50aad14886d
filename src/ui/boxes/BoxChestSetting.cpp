/*
 * Picks chest prizes from the configured list, by weighted roll or as the next special prize not
 * yet given.
 */
#include "ui/boxes/BoxChestSetting.h"

#include "ui/boxes/ItemCategories.h"

namespace Runner::Core {

int BoxChestSetting::GetTotalPercent() const {
  long long total = 0;
  for (const auto& i : items) total += i.percent;
  // Summed in 64 bits and capped at 2^30, so the conversion to int cannot overflow.
  return int(std::min<long long>(total, 1LL << 30));
}

namespace {
bool notCommon(const ItemRewardChest& e) { return e.item && !UI::IsCommon(*e.item); }
}  // namespace

ItemRewardChest* BoxChestSetting::GetBestPrice() {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (notCommon(*it) && !it->status) return &*it;
  ResetItemStatus();
  for (auto& e : items)
    if (notCommon(e)) return &e;
  return nullptr;
}

void BoxChestSetting::ResetItemStatus() {
  for (auto& e : items) e.ResetStatus();
}

int BoxChestSetting::IndexForRoll(int r) const {
  if (items.empty()) return -1;
  long long sum = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    sum += items[i].percent;
    // The strict comparison passes over zero weights: with percents 50, 0 and 50, a roll of 49
    // gives index 0 and a roll of 50 gives index 2.
    if (sum > r) return int(i);
  }
  return 0;
}

}  // namespace Runner::Core
