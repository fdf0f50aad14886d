/*
 * Runs the prize wheel's panel: it decides when a free or an ad spin is open, starts the spin and
 * pays the prize. The setting's items are copied to cacheData, which fillSlices() turns into the
 * wheel's slices; both spin buttons end in spinWithMilestoneRule(), and the wheel reports back to
 * onSpinFinish() with an index into that same cacheData. Times and the ad count live in SaveGame,
 * so UpdateView() can rebuild the whole view from them at any moment.
 */
#include "ui/boxes/WheelManager.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/SaveGame.h"
#include "engine/core/Engine.h"
#include "messaging/EventBus.h"
#include "messaging/Records.h"
#include "ui/boxes/MenuServices.h"

namespace Runner::Core::UI {

// Callers treat an empty result as never used: the free spin is open and the ad count is refilled.
std::optional<TimeModule> LoadTime(const char* key) {
  auto saved = SaveGame::LoadRecord(key);
  if (!saved) return std::nullopt;
  auto t = TimeModule::fromJson(*saved);
  if (!t) spdlog::warn("ZUM the saved \"{}\" is not a time; read as never", key);
  return t;
}

void SaveTime(const char* key, Clock::time_point t) {
  SaveGame::SaveRecord(key, TimeModule{t}.toJson());
}

void WheelManager::reflect(engine::FieldIO& io) {
  engine::field(io, "data", data);
  engine::field(io, "spin", spin);
  engine::field(io, "CountRolled", CountRolled);
  engine::field(io, "inventory", inventory);
  engine::field(io, "spinFree", spinFree);
  engine::field(io, "spinWatchADS", spinWatchADS);
  engine::field(io, "timeCountDown", timeCountDown);
  engine::field(io, "timeCountWatchADS", timeCountWatchADS);
  engine::field(io, "btnClose", btnClose);
  engine::field(io, "container", container);
}

void WheelManager::awake() { buildWheel(); }

void WheelManager::buildWheel() {
  auto* wheel = spin.get();
  if (!wheel || !data) {
    spdlog::warn("ZUM wheel on \"{}\": no wheel or no wheel setting", name());
    return;
  }
  wheel->items.clear();
  wheel->spinSpeed = data->maxSpeed;
  wheel->spinRounds = data->CountRoll;
  cacheData = data->items;
  // Works on the copy, so the shared setting keeps its original items. Only heroes already owned
  // are replaced at this point; UpdateInventory() later replaces every owned item that is not
  // common.
  for (auto& s : cacheData)
    if (ownsSkin(s, true)) s = data->fallbackItemReplaceSkin;
  fillSlices();
  if (!built_) {
    // The listener holds a reference that is tested before use, not a bare this. The built_ flag
    // keeps a second build from adding it again, which would pay each prize twice.
    auto self = ref<WheelManager>();
    finishHook_ = wheel->_onFinishSpin.addListener([self](int index) {
      if (auto* m = self.get()) m->onSpinFinish(index);
    });
    built_ = true;
  }
}

bool WheelManager::ownsSkin(const SpinItemInfo& s, bool heroesOnly) const {
  if (!s.item || !inventory) return false;
  if (heroesOnly ? !dynamic_cast<const CharacterItem*>(s.item.get()) : IsCommonItem(s.item.get()))
    return false;
  return inventory->GetQuantityItem(*s.item) > 0;
}

// Keeps one slice for each cacheData entry, in the same order and even for an entry without an
// item, because onSpinFinish() uses the wheel's index on cacheData.
void WheelManager::fillSlices() {
  auto* wheel = spin.get();
  if (!wheel) return;
  wheel->items.clear();
  for (auto& s : cacheData) {
    SpinWheelManager::SliceInfo slice;
    slice.chance = s.chance;
    slice.text = IsCommonItem(s.item.get()) ? std::to_string(s.quantity) : std::string(" ");
    slice.color = s.color;
    slice.icon = s.item ? s.item->Icon() : Sprite();
    wheel->items.push_back(slice);
  }
  wheel->AutoGenerateSpin();
}

// Runs on each inventory change, including those made by onSpinFinish(), so the slices may be
// destroyed and rebuilt in the middle of a payout.
void WheelManager::UpdateInventory() {
  bool changed = false;
  for (auto& s : cacheData)
    if (ownsSkin(s, false) && data) {
      s = data->fallbackItemReplaceSkin;
      changed = true;
    }
  auto* wheel = spin.get();
  if (!wheel) return;
  // Built upright, then turned back, so the wheel does not jump.
  auto* w = wheel->wheel.get();
  const glm::quat turned = w ? w->transform().localRotation() : glm::quat(1, 0, 0, 0);
  if (w) w->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  fillSlices();
  if (w) w->transform().setLocalRotation(turned);
  (void)changed;
  UpdateView();
}

// The panel may be opened by its own UIElement (the home screen's button): the view is
// brought up to date whenever it comes on.
void WheelManager::onEnable() {
  wire(true);
  if (inventory) inventory->AddListener(this, &WheelManager::UpdateInventory);
  UpdateView();
}

// The countdown is stopped here and started again by UpdateView() in the next onEnable(). The
// finish listener stays until onDestroy(), unlike the button listeners.
void WheelManager::onDisable() {
  wire(false);
  if (inventory) inventory->RemoveListener(this, &WheelManager::UpdateInventory);
  if (countdown_) stopCoroutine(countdown_);
}

void WheelManager::onDestroy() {
  if (auto* wheel = spin.get(); wheel && finishHook_)
    wheel->_onFinishSpin.removeListener(finishHook_);
  finishHook_ = 0;
}

// An id of 0 means not hooked. Any old listener is removed before a new one is added, so calling
// this twice with true still gives one action per click.
void WheelManager::wire(bool on) {
  auto hook = [&](engine::ui::Button* b, int& id, auto fn) {
    if (!b) return;
    if (id) b->onClick.removeListener(id);
    id = on ? b->onClick.addListener(fn) : 0;
  };
  hook(spinFree.get(), freeHook_, [this] { StartSpin(); });
  hook(spinWatchADS.get(), adHook_, [this] { WatchToSpin(); });
  hook(btnClose.get(), closeHook_, [this] { OnBack(); });
}

void WheelManager::show() {
  if (auto* c = container.get()) c->show();
  UpdateView();
}

void WheelManager::OnBack() {
  if (auto* c = container.get()) c->close();
}

// A negative remainder is shown as "0H 0M 0S".
std::string WheelManager::CountdownText(double remainingSeconds) {
  const SpanParts p = PartsOf(std::max(0.0, remainingSeconds));
  return std::to_string(p.hours) + "H " + std::to_string(p.minutes) + "M " +
         std::to_string(p.seconds) + "S";
}

// Empty when no free spin was ever taken, negative once the wait is over; UpdateView() treats both
// as ready.
std::optional<double> WheelManager::freeSpinRemaining() const {
  auto last = LoadTime(kLastFreeKey);
  if (!last) return std::nullopt;
  const auto next = last->time + std::chrono::seconds(long(kFreeSpinSeconds));
  return std::chrono::duration<double>(next - CurrentTime()).count();
}

void WheelManager::UpdateView() {
  const int perDay = data ? data->CountRolWatchADSEachDay : 0;
  auto lastAd = LoadTime(kLastAdKey);
  int left = SaveGame::Load(kAdSpinsLeftKey, perDay);
  const auto now = CurrentTime();
  // Ad spins are counted per calendar day of the last ad spin.
  if (!lastAd || !(LocalDayOf(lastAd->time) == LocalDayOf(now))) {
    left = perDay;
    SaveGame::Save(kAdSpinsLeftKey, left);
  }
  if (auto* t = timeCountWatchADS.get()) t->setText(std::to_string(left));
  if (auto* b = spinWatchADS.get()) b->setInteractable(left > 0);
  const double remaining = freeSpinRemaining().value_or(0.0);
  auto* panel = timeCountDown ? timeCountDown->transform().parent() : nullptr;
  if (remaining <= 0.0) {
    if (panel) panel->gameObject().setActive(false);
    if (auto* b = spinFree.get()) b->setInteractable(true);
    return;
  }
  if (auto* b = spinFree.get()) b->setInteractable(false);
  if (panel) panel->gameObject().setActive(true);
  if (auto* t = timeCountDown.get()) t->setText(CountdownText(remaining));
  // UpdateView() runs often while the wait lasts, and without this each call would leave one more
  // loop writing the same text.
  if (countdown_) stopCoroutine(countdown_);
  if (isActiveAndEnabled()) countdown_ = startCoroutine(CountDown());
}

// The end time is read once, since taking a new free spin restarts this through UpdateView(). The
// loop has no exit of its own and relies on being stopped from outside; it only writes the text.
engine::Coroutine WheelManager::CountDown() {
  auto last = LoadTime(kLastFreeKey);
  if (!last) co_return;
  const auto next = last->time + std::chrono::seconds(long(kFreeSpinSeconds));
  for (;;) {
    co_await engine::WaitForSeconds{1.f};
    const double remaining = std::chrono::duration<double>(next - CurrentTime()).count();
    if (auto* t = timeCountDown.get()) t->setText(CountdownText(remaining));
  }
}

// Draws again until a common slice comes up, so each of them is equally likely whatever its
// chance: with 3 common slices, one in three. The check beforehand is what keeps the loop from
// running for ever.
int WheelManager::DrawCommonSlice(const std::vector<SpinItemInfo>& slices, engine::Random& random) {
  bool any = false;
  for (auto& s : slices) any = any || IsCommonItem(s.item.get());
  if (!any) return -1;
  for (;;) {
    const int i = random.range(0, int(slices.size()));
    if (IsCommonItem(slices[size_t(i)].item.get())) return i;
  }
}

void WheelManager::spinWithMilestoneRule() {
  auto* wheel = spin.get();
  if (!wheel) return;
  bool milestone = false;
  // The total is raised only in onSpinFinish(), so the spin about to start is counted as one more:
  // at 9 done, a milestone at 10 applies to this one.
  const int next = (CountRolled ? CountRolled->Value() : 0) + 1;
  if (data)
    for (auto& r : data->mainRewards) milestone = milestone || r.claimAt == next;
  const int forced = milestone ? DrawCommonSlice(cacheData, engine::Engine::get().random()) : -1;
  if (milestone && forced < 0)
    spdlog::warn("ZUM wheel: no common prize to land the milestone spin on; it spins freely");
  if (forced >= 0)
    wheel->OnSpinButtonClick(forced);
  else
    wheel->OnSpinButtonClick();
  UpdateView();
  // Has to follow UpdateView(), which may have just enabled these buttons; they stay off until
  // onSpinFinish() updates the view again.
  if (auto* b = spinFree.get()) b->setInteractable(false);
  if (auto* b = spinWatchADS.get()) b->setInteractable(false);
}

void WheelManager::StartSpin() {
  if (spin && spin->IsWheelSpinning()) return;
  // Saved before the spin, so the UpdateView() call inside spinWithMilestoneRule() already finds
  // the new waiting time and starts the countdown.
  SaveTime(kLastFreeKey, CurrentTime());
  spinWithMilestoneRule();
  ClickSendWheel();
}

void WheelManager::WatchToSpin() {
  if (spin && spin->IsWheelSpinning()) return;
  auto self = ref<WheelManager>();
  // The ad may end after this panel is gone, so the callback tests its reference first. Any status
  // but SUCCESS costs no spin.
  ShowDefaultRewardAds([self](ShowAdsStatus status) {
    auto* m = self.get();
    if (!m) return;
    if (status != ShowAdsStatus::SUCCESS) {
      m->UpdateView();
      return;
    }
    // The time must be saved before the view is updated. With yesterday's time still stored,
    // UpdateView() would refill the count, and a reduction from 5 to 4 would be lost.
    SaveTime(kLastAdKey, CurrentTime());
    const int perDay = m->data ? m->data->CountRolWatchADSEachDay : 0;
    SaveGame::Save(kAdSpinsLeftKey, SaveGame::Load(kAdSpinsLeftKey, perDay) - 1);
    m->spinWithMilestoneRule();
  });
}

void WheelManager::onSpinFinish(int index) {
  if (index < 0 || size_t(index) >= cacheData.size()) return;
  // A copy, because the calls below can lead to UpdateInventory(), which may overwrite this entry
  // of cacheData.
  const SpinItemInfo prize = cacheData[size_t(index)];
  if (CountRolled) CountRolled->SetValue(CountRolled->Value() + 1);
  RewardEvent e;
  e.item = prize.item;
  e.quantity = prize.quantity;
  e.watchADS = false;
  // Taken before the inventory changes, since that rebuilds the slices and destroys the image
  // being located.
  if (auto* wheel = spin.get()) e.pos = DesignPositionOf(wheel->SliceImage(index));
  if (prize.item && inventory) {
    // Common items are credited when the flight arrives, so the counter rises with it; others are
    // credited at once. The callback holds its own pointers to inventory and item, so it does not
    // depend on this panel still existing.
    if (IsCommonItem(prize.item.get())) {
      auto inv = inventory;
      auto item = prize.item;
      const int q = prize.quantity;
      e.onFinishMove = [inv, item, q] { inv->ChangeQuantityItem(*item, q); };
    } else {
      inventory->ChangeQuantityItem(*prize.item, prize.quantity);
    }
  }
  GrantWithFlight(e);
  UpdateView();
}

}  // namespace Runner::Core::UI
