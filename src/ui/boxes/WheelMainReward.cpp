/*
 * Grants milestone prizes once the spin total reaches them and draws the track that shows them.
 * UpdateView() does both: it compares the total with the saved claims, credits and saves what is
 * new, then hands the rows to the list, starts the flight and moves the bar. It runs on enable and
 * on every change of the total.
 */
#include "ui/boxes/WheelMainReward.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/SaveGame.h"
#include "engine/tween/scene/SceneTweens.h"
#include "engine/ui/RectTransform.h"
#include "messaging/EventBus.h"
#include "messaging/Records.h"
#include "ui/boxes/MetaBoxHelpers.h"

namespace Runner::Core::UI {

void WheelMainReward::reflect(engine::FieldIO& io) {
  BaseBox::reflect(io);
  engine::field(io, "WheelSetting", setting);
  engine::field(io, "CountRoll", CountRoll);
  engine::field(io, "offsetItem", offsetItem);
  engine::field(io, "processBar", processBar);
  engine::field(io, "inventory", inventory);
}

// The first pass sets the bar without animation and also grants milestones reached while the panel
// was off.
void WheelMainReward::onEnable() {
  UpdateView(true);
  if (CountRoll) CountRoll->AddListener(this, &WheelMainReward::OnSpinsChanged);
}

void WheelMainReward::onDisable() {
  if (CountRoll) CountRoll->RemoveListener(this, &WheelMainReward::OnSpinsChanged);
}

void WheelMainReward::OnSpinsChanged() { UpdateView(false); }

// The numbers are positions in mainRewards, so reordering that list changes which milestones count
// as granted. A missing or unreadable record means none are.
std::vector<int> WheelMainReward::LoadClaimed() {
  std::vector<int> out;
  auto saved = SaveGame::LoadRecord(kClaimedKey);
  if (!saved) return out;
  if (!saved->is_array()) {
    spdlog::warn("ZUM wheel: the saved \"{}\" is not a list; read as empty", kClaimedKey);
    return out;
  }
  for (auto& v : *saved)
    if (v.is_number_integer()) out.push_back(v.get<int>());
  return out;
}

void WheelMainReward::SaveClaimed(const std::vector<int>& claimed) {
  SaveGame::SaveRecord(kClaimedKey, nlohmann::json(claimed));
}

void WheelMainReward::UpdateView(bool imediately) {
  if (!setting || setting->mainRewards.empty()) {
    setDataSource({});
    return;
  }
  const auto& rewards = setting->mainRewards;
  // The last entry's claimAt is the length of the whole track, so the list has to be in ascending
  // order.
  const int length = rewards.back().claimAt;
  std::vector<int> claimed = LoadClaimed();
  const int spins = CountRoll ? CountRoll->Value() : 0;
  int newest = -1;
  std::vector<std::shared_ptr<ItemWheelMainRewardInstanced>> rows;
  for (size_t i = 0; i < rewards.size(); ++i) {
    const auto& r = rewards[i];
    const bool known = std::find(claimed.begin(), claimed.end(), int(i)) != claimed.end();
    // Crediting and saving go together inside the loop, so the next pass finds the index and does
    // not pay again. If one pass reaches several milestones, all are credited but only the last
    // one gets a flight.
    if (spins >= r.claimAt && !known) {
      if (r.item.item && inventory) inventory->ChangeQuantityItem(*r.item.item, r.item.quantity);
      claimed.push_back(int(i));
      SaveClaimed(claimed);
      newest = int(i);
    }
    auto row = std::make_shared<ItemWheelMainRewardInstanced>();
    row->info = r;
    row->claimed = known || newest == int(i);
    row->readyToClaim = spins >= r.claimAt;
    rows.push_back(std::move(row));
  }
  setDataSource(rows);
  if (newest >= 0) {
    // The inventory is credited already: the flight is only shown.
    RewardEvent e;
    e.item = rewards[size_t(newest)].item.item;
    e.quantity = rewards[size_t(newest)].item.quantity;
    // The lookup must follow setDataSource(), which supplies the views for these new records.
    // Without a view the event keeps its default position.
    if (auto it = Item.find(rows[size_t(newest)]); it != Item.end() && it->second)
      e.pos = DesignPositionOf(&it->second->gameObject());
    e.watchADS = false;
    GrantWithFlight(e);
  }
  placeRows(length);
  if (auto* bar = processBar.get()) {
    // 15 spins on a track of 50 fill 0.3; a total beyond the end stays at 1.
    const float fill = length > 0 ? std::clamp(float(spins) / float(length), 0.f, 1.f) : 0.f;
    // A tween still running would go on writing its old target over the new fill.
    engine::tween::killTweensOf(*bar);
    if (imediately)
      bar->setFillAmount(fill);
    else
      engine::tween::fillTo(*bar, fill, kFillSeconds);
  }
}

void WheelMainReward::placeRows(int length) {
  auto* bar = processBar.get();
  auto* barRect = bar ? bar->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!barRect || length <= 0) return;
  const engine::ui::Rect r = barRect->rect();
  for (auto& [record, view] : Item) {
    auto* v = view.get();
    if (!v || !record) continue;
    // On a bar 400 wide with length 50, claimAt 10 lands 80 from the left edge, and claimAt 50
    // lands at 388 instead of 400.
    float f = float(record->info.claimAt) / float(length);
    if (f >= 1.f) f = 0.97f;  // the last row stays on the bar
    v->transform().setLocalPosition({r.min.x + f * r.width(), offsetItem.y, 0.f});
  }
}

void WheelMainReward::OnClickClaim(ItemWheelMainRewardUI& row) {
  auto claimed = LoadClaimed();
  claimed.push_back(row.Index);
  SaveClaimed(claimed);
  UpdateView(false);
}

}  // namespace Runner::Core::UI
