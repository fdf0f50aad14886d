/*
 * Draws the daily reward calendar from two saved values, the number of days claimed in the cycle
 * and the time of the last claim, and grants the current day. Enabling the panel wires the buttons
 * and, at the end of the frame, runs UpdateView, which reloads both values, rebuilds the rows and
 * starts a coroutine for the status line. Claim, reached from its button or after a watched ad,
 * writes both values back and runs UpdateView again, so what is drawn comes from the save.
 */
#include "ui/boxes/DailyRewardPopup.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/SaveGame.h"
#include "messaging/EventBus.h"
#include "messaging/Records.h"
#include "ui/boxes/MenuServices.h"
#include "ui/boxes/MetaBoxHelpers.h"

namespace Runner::Core::UI {

namespace {
void showObject(engine::Component* c, bool on) {
  if (c) c->gameObject().setActive(on);
}
}  // namespace

void DailyRewardPopup::reflect(engine::FieldIO& io) {
  BaseBox::reflect(io);
  engine::field(io, "container", container);
  engine::field(io, "dailySetting", dailySetting);
  engine::field(io, "timeStatus", timeStatus);
  engine::field(io, "btnClaim", btnClaim);
  engine::field(io, "btnWatch", btnWatch);
  engine::field(io, "btnNoThanks", btnNoThanks);
  engine::field(io, "inventory", inventory);
  engine::field(io, "clockObject", clockObject);
  engine::field(io, "error_not_realtime", error_not_realtime);
  engine::field(io, "claim_now_string", claim_now_string);
}

void DailyRewardPopup::onEnable() {
  wireButtons(true);
  startCoroutine(UpdateAtEndOfFrame());
}

void DailyRewardPopup::onDisable() { wireButtons(false); }

// An id of 0 means that no listener is attached. The old listener is removed before a new one is
// added, so wiring twice cannot make one tap claim twice.
void DailyRewardPopup::wireButtons(bool on) {
  auto hook = [&](engine::ui::Button* b, int& id, auto fn) {
    if (!b) return;
    if (id) b->onClick.removeListener(id);
    id = on ? b->onClick.addListener(fn) : 0;
  };
  hook(btnClaim.get(), claimHook_, [this] { Claim(); });
  hook(btnWatch.get(), watchHook_, [this] { WatchToClaim(); });
  hook(btnNoThanks.get(), noThanksHook_, [this] { OnBack(); });
}

engine::Coroutine DailyRewardPopup::UpdateAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  UpdateView();
}

void DailyRewardPopup::show() {
  if (auto* c = container.get()) c->show();
}

void DailyRewardPopup::OnBack() {
  if (auto* c = container.get()) c->close();
}

// The result falls to zero or below once the wait is over, and exceeds the full wait when the
// clock reads earlier than the last claim. With a wait of 86400, one hour after the claim gives
// 82800 and one hour before it gives 90000.
std::optional<double> DailyRewardPopup::remainingSeconds() const {
  if (!lastTimeClaimed) return std::nullopt;
  const double delta = dailySetting ? dailySetting->deltaTimeEachReward : 86400.0;
  const auto next = lastTimeClaimed->time + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(delta));
  return std::chrono::duration<double>(next - CurrentTime()).count();
}

// The parts are not padded with zeros: 125 seconds read "2M 5S".
std::string DailyRewardPopup::CountdownText(double remainingSeconds) {
  const SpanParts p = PartsOf(remainingSeconds);
  if (p.hours <= 0) return std::to_string(p.minutes) + "M " + std::to_string(p.seconds) + "S";
  return std::to_string(p.hours) + "H " + std::to_string(p.minutes) + "M";
}

// The claim button and the pair of watch and no-thanks buttons exclude each other, so a day that
// is not due can be taken only through the ad.
void DailyRewardPopup::showButtons(bool claimable) {
  if (auto* b = btnClaim.get()) b->setInteractable(claimable);
  showObject(btnClaim.get(), claimable);
  showObject(btnWatch.get(), !claimable);
  showObject(btnNoThanks.get(), !claimable);
  if (auto* b = btnWatch.get()) b->setInteractable(true);
}

std::vector<std::shared_ptr<ItemDailyRewardInstanced>> DailyRewardPopup::buildRows(
    bool behind) const {
  std::vector<std::shared_ptr<ItemDailyRewardInstanced>> rows;
  if (!dailySetting) return rows;
  // While the clock is not behind, the count of claimed days is also the zero-based index of the
  // day to take: at 2, rows 0 and 1 are claimed and row 2 is current. At -1, before any load, the
  // added 1 makes row 0 current.
  const int current = indexClaimed + ((behind || indexClaimed == -1) ? 1 : 0);
  for (size_t i = 0; i < dailySetting->items.size(); ++i) {
    auto row = std::make_shared<ItemDailyRewardInstanced>();
    row->info = dailySetting->items[i];
    const int day = int(i);
    row->claimed = day < indexClaimed || (behind && day == indexClaimed);
    row->now = day == current;
    rows.push_back(std::move(row));
  }
  return rows;
}

void DailyRewardPopup::UpdateView() {
  // A calendar that wraps calls this again once; a second pass always settles.
  for (int pass = 0; pass < 2; ++pass) {
    if (auto* c = clockObject.get()) c->setActive(false);
    indexClaimed = SaveGame::Load(kClaimedIndexKey, 0);
    // Cleared first, so a save without a time reads as never claimed instead of keeping the
    // previous value.
    lastTimeClaimed.reset();
    if (auto saved = SaveGame::LoadRecord(kClaimedTimeKey)) {
      lastTimeClaimed = TimeModule::fromJson(*saved);
      if (!lastTimeClaimed)
        spdlog::warn("ZUM daily reward: the saved \"{}\" is not a time; read as never claimed",
                     kClaimedTimeKey);
    }
    // Without a saved time the day is due at once. More time left than the whole wait means the
    // clock is behind the last claim, and then nothing is due.
    bool due = true, behind = false;
    if (auto remaining = remainingSeconds()) {
      const double delta = dailySetting ? dailySetting->deltaTimeEachReward : 86400.0;
      behind = *remaining > delta;
      due = !behind && *remaining <= 0.0;
    }
    showButtons(due);
    setDataSource(buildRows(behind));
    const int days = dailySetting ? int(dailySetting->items.size()) : 0;
    // After the last of seven days the index is 7, so this test fails, 0 is saved and the second
    // pass draws day one. The claim time stays, so the wait still applies. With no days configured
    // both passes fall through and no count-down starts.
    if (indexClaimed < days) {
      // An earlier loop left running would write to the same status line.
      if (countdown_) stopCoroutine(countdown_);
      countdown_ = startCoroutine(UpdateTimeView());
      return;
    }
    // The cycle is complete: the calendar starts again at its first day.
    indexClaimed = 0;
    SaveGame::Save(kClaimedIndexKey, 0);
  }
}

engine::Coroutine DailyRewardPopup::UpdateTimeView() {
  auto setStatus = [this](const std::string& s) {
    if (auto* t = timeStatus.get()) t->setText(s);
  };
  auto remaining = remainingSeconds();
  if (!remaining) {
    setStatus(LocalizeValue(claim_now_string));
    co_return;
  }
  if (*remaining <= 0.0) {
    setStatus("Claim to get Reward");
    if (auto* b = btnClaim.get()) b->setInteractable(true);
    co_return;
  }
  const double delta = dailySetting ? dailySetting->deltaTimeEachReward : 86400.0;
  for (;;) {
    if (auto* c = clockObject.get()) c->setActive(true);
    // The time left is computed from the clock on each round, not counted down, so late wake-ups
    // do not add up.
    remaining = remainingSeconds();
    if (!remaining) co_return;  // the save was cleared meanwhile
    setStatus(CountdownText(*remaining));
    const bool behind = *remaining > delta;
    const bool claimable = !behind && *remaining <= 0.0;
    showButtons(claimable);
    if (claimable) {
      // This redraws the rows and starts a new coroutine for the status, so the present one ends
      // here.
      UpdateView();
      co_return;
    }
    co_await engine::WaitForSeconds{1.f};
  }
}

void DailyRewardPopup::Claim() {
  stopAllCoroutines();
  // The rows keep their flags from the last draw, so raising the count here does not change which
  // row is found below.
  indexClaimed += 1;
  ItemDailyRewardUI* row = nullptr;
  for (auto* view : GetItemsActive()) {
    auto& d = view->Data();
    if (d && !d->claimed && d->now) {
      row = view;
      break;
    }
  }
  if (row) {
    // Copied, because UpdateView replaces the row data below and the flight may land after that.
    const ItemWithQuantity day = row->Data()->info.item;
    RewardEvent e;
    e.item = day.item;
    e.quantity = day.quantity;
    e.pos = DesignPositionOf(row->icon ? &row->icon->gameObject() : &row->gameObject());
    e.watchADS = false;
    if (day.item && inventory) {
      if (IsCommonItem(day.item.get())) {
        // Gold and keys are counted when their flight lands on the counter.
        auto inv = inventory;
        e.onFinishMove = [inv, day] { inv->ChangeQuantityItem(*day.item, day.quantity); };
      } else {
        inventory->ChangeQuantityItem(*day.item, day.quantity);
      }
    }
    GrantWithFlight(e);
  } else {
    spdlog::warn("ZUM daily reward: no current day on screen to claim");
  }
  if (!lastTimeClaimed) lastTimeClaimed.emplace();
  lastTimeClaimed->time = CurrentTime();
  // Both values must be saved before UpdateView, which reloads them; otherwise the day just taken
  // would be drawn as current again.
  SaveGame::Save(kClaimedIndexKey, indexClaimed);
  SaveGame::SaveRecord(kClaimedTimeKey, lastTimeClaimed->toJson());
  if (auto* sound = SoundManager::instance()) sound->PlayEffectReward1();
  UpdateView();
}

void DailyRewardPopup::WatchToClaim() {
  // The popup may be gone when the ad ends, so the callback holds a reference and tests it instead
  // of capturing this.
  auto self = ref<DailyRewardPopup>();
  ShowDefaultRewardAds([self](ShowAdsStatus status) {
    if (status != ShowAdsStatus::SUCCESS) return;
    if (auto* popup = self.get()) popup->Claim();
  });
}

}  // namespace Runner::Core::UI
