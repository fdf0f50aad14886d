/*
 * Opens one chest of the chest room when its closed look is tapped. OpenChest checks the room's
 * state, picks either the best prize or a rolled one, announces it through the reward event and
 * credits the inventory. It then swaps the two looks, has the room consume a key and starts a
 * coroutine that later switches off the room's click lock.
 */
#include "ui/boxes/ItemChest.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/boxes/BoxChest.h"
#include "ui/boxes/BoxChestSetting.h"
#include "ui/boxes/ItemCategories.h"

namespace Runner::Core::UI {

void ItemChest::reflect(engine::FieldIO& io) {
  engine::field(io, "rewardEvent", rewardEvent);
  engine::field(io, "boxClose", boxClose);
  engine::field(io, "boxOpen", boxOpen);
  engine::field(io, "inventory", inventory);
}

void ItemChest::start() {
  auto* g = boxClose.get();
  auto* button = g ? g->getComponent<engine::ui::Button>() : nullptr;
  if (!button) return;
  ItemChest* self = this;  // removed in onDestroy
  hook_ = button->onClick.addListener([self] { self->OpenChest(); });
  // The button itself is remembered, so onDestroy removes the listener from the same button and
  // does nothing if that is already gone.
  heard_ = button->ref<engine::ui::Button>();
}

void ItemChest::onDestroy() {
  if (auto* b = heard_.get()) b->onClick.removeListener(hook_);
}

void ItemChest::OpenChest() {
  auto* room = BoxChest::instance();
  auto* setting = BoxChestSetting::Instance();
  if (!room || !room->IsValid() || room->numberBoxOpend >= room->MAX_OPEN_BOX) return;
  auto* rect = getComponent<engine::ui::RectTransform>();
  // The flight starts at the chest's pivot in design pixels; without a rectangle the transform's
  // position stands in.
  const glm::vec2 at = rect ? rect->designPivot() : glm::vec2(transform().position());
  auto* sound = SoundManager::instance();
  // Only the first chest after exactly one watched ad takes this branch; with one chest already
  // open, the same ad count leads to the roll.
  if (room->numberAdWatched == 1 && room->numberBoxOpend == 0) {
    room->ReceiveBestPrice();
    auto* best = setting ? setting->GetBestPrice() : nullptr;
    if (best && best->item) {
      const auto item = best->item;
      RewardEvent e;
      e.item = item;
      e.quantity = 1;
      e.pos = at;
      e.watchADS = false;
      if (rewardEvent) rewardEvent->Raise(e);
      best->status = true;
      if (inventory) inventory->ChangeQuantityItem(*item, 1);
    }
    if (sound) sound->PlayEffectOpenChestSkin();
  } else if (setting && !setting->items.empty()) {
    int total = setting->GetTotalPercent();
    if (total < 1) {
      spdlog::error("ZUM ERROR BOX CHEST CONFIG : PERCENT INVALID -> SETTING DEFAULT TO 100");
      // Keeps the range of the roll from being empty when the percentages add up to less than 1.
      total = 100;
    }
    const int r = engine::Engine::get().random().range(0, total);
    // Taken by value, so the callback below carries its own item and quantity.
    const ItemRewardChest prize = setting->items[size_t(setting->IndexForRoll(r))];
    RewardEvent e;
    e.item = prize.item;
    e.quantity = prize.quantity;
    e.pos = at;
    e.watchADS = false;
    // A common prize is credited by the callback, which must be set before the event is raised;
    // other prizes are credited here.
    if (prize.item && IsCommon(*prize.item)) {
      std::shared_ptr<InventoryVariable> inv = inventory;
      e.onFinishMove = [inv, prize] {
        if (inv) inv->ChangeQuantityItem(*prize.item, prize.quantity);
      };
    } else if (prize.item && inventory) {
      inventory->ChangeQuantityItem(*prize.item, prize.quantity);
    }
    if (rewardEvent && prize.item) rewardEvent->Raise(e);
    if (sound) sound->PlayEffectOpenChestGold();
  }
  // Reached by each path past the first check, whether or not a prize was granted.
  if (auto* g = boxClose.get()) g->setActive(false);
  if (auto* g = boxOpen.get()) g->setActive(true);
  room->ConsumeKey();
  spdlog::debug("OPEN CHEST {}", gameObject().name());
  startCoroutine(UnlockClicksAfter(0.75f));
}

// The room is looked up after the wait, since it may have gone in the meantime.
engine::Coroutine ItemChest::UnlockClicksAfter(float seconds) {
  engine::WaitForSeconds wait{seconds};
  co_await wait;
  if (auto* room = BoxChest::instance())
    if (auto* lock = room->LockClick.get()) lock->setActive(false);
}

}  // namespace Runner::Core::UI
