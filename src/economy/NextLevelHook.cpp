/*
 * Settles the end of a level in two stages. OnEndGame pays gold, banks keys and fills the result
 * panel at once, then LoadNext waits and asks for the next scene. pending_ covers the time between
 * the two, so a second end-game event during the wait cannot pay again. The component listens only
 * between onEnable and onDisable.
 */
#include "economy/NextLevelHook.h"

#include <algorithm>
#include <string>

#include "economy/WinningCoinDisplayer.h"
#include "engine/core/GameObject.h"

namespace {
constexpr int kMaxKeys = 3;
}

void NextLevelHook::reflect(engine::FieldIO& io) {
  engine::field(io, "endGameEvent", endGameEvent);
  engine::field(io, "loadSceneEvent", loadSceneEvent);
  engine::field(io, "inventory", inventory);
  engine::field(io, "currentFakeKey", currentFakeKey);
  engine::field(io, "currentRealKey", currentRealKey);
  engine::field(io, "currentDisplayLevel", currentDisplayLevel);
  engine::field(io, "panel", panel);
  engine::field(io, "titleText", titleText);
  engine::field(io, "earnedGoldText", earnedGoldText);
  engine::field(io, "winningCoinDisplayer", winningCoinDisplayer);
  engine::field(io, "winSeconds", winSeconds);
  engine::field(io, "loseSeconds", loseSeconds);
}

void NextLevelHook::onEnable() {
  if (endGameEvent) endGameEvent->AddListener(this, &NextLevelHook::OnEndGame);
}

void NextLevelHook::onDisable() {
  if (endGameEvent) endGameEvent->RemoveListener(this, &NextLevelHook::OnEndGame);
}

void NextLevelHook::OnEndGame(const EndGameEvent& e) {
  // An event with enablePreEndGame set is dropped without touching pending_, so a later event with
  // the flag clear still pays out.
  if (e.enablePreEndGame || pending_) return;
  // Only 1 counts as a win; 0 and -1 share the losing path, and other states pay nothing.
  if (e.state != 1 && e.state != 0 && e.state != -1) return;
  const int paid = payOut(e);
  bankKeys();
  if (auto* t = earnedGoldText.get()) t->setText("+" + std::to_string(paid));
  const bool won = e.state == 1;
  if (auto* p = panel.get()) p->setActive(true);
  if (auto* t = titleText.get()) {
    // The displayed level has already moved on when a level is won.
    const int shown = currentDisplayLevel ? currentDisplayLevel->Value() : 1;
    // With a displayed level of 8 after a win, the title reads "Level 7 complete!".
    t->setText(won ? "Level " + std::to_string(shown - 1) + " complete!" : "Try again!");
  }
  if (auto* coins = winningCoinDisplayer.get()) {
    // Activation has to come first, because AnimateWinningCoins returns at once on an inactive
    // object.
    coins->gameObject().setActive(won);
    if (won) coins->AnimateWinningCoins();
  }
  pending_ = true;
  startCoroutine(LoadNext(won ? winSeconds : loseSeconds));
}

int NextLevelHook::payOut(const EndGameEvent& e) {
  if (!inventory) return 0;
  // The search stops at the first "dollar" entry, so the label shows exactly the amount added to
  // the inventory.
  for (const auto& reward : e.claimReward)
    if (reward.item && reward.item->ID == "dollar") {
      inventory->ChangeQuantityItem(*reward.item, reward.quantity);
      return reward.quantity;
    }
  return 0;
}

void NextLevelHook::bankKeys() {
  if (!currentFakeKey || !currentRealKey) return;
  // Owning 2 keys and picking up 2 gives 3; the surplus key is dropped, since the level's counter
  // is cleared either way.
  currentRealKey->SetValue(
      std::clamp(currentRealKey->Value() + currentFakeKey->Value(), 0, kMaxKeys));
  currentFakeKey->SetValue(0);
}

engine::Coroutine NextLevelHook::LoadNext(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  pending_ = false;
  if (auto* p = panel.get()) p->setActive(false);
  if (loadSceneEvent) loadSceneEvent->Raise();
}
