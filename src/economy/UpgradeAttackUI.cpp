/*
 * Keeps the panel in step with three pieces of state: the cached gold, the cached attack level and
 * the two config rows derived from that level. Scene and inventory events refresh only the gold
 * and the button state, while a purchase also moves the level and rows on. GetAttackConfigData
 * must run before UpdateUI and CheckIsUpgradeAvai, because both read nextAttackConfig.
 */
#include "economy/UpgradeAttackUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "economy/UpgradePanel.h"
#include "engine/core/GameObject.h"
#include "services/analytics/Analytics.h"

void UpgradeAttackUI::reflect(engine::FieldIO& io) {
  engine::field(io, "imgNotifyUpdate", imgNotifyUpdate);
  engine::field(io, "textCurrentAttack", textCurrentAttack);
  engine::field(io, "textGoldRequereOn", textGoldRequereOn);
  engine::field(io, "textGoldRequereOff", textGoldRequereOff);
  engine::field(io, "btnUpgradeOn", btnUpgradeOn);
  engine::field(io, "btnUpgradeOff", btnUpgradeOff);
  engine::field(io, "onSceneLoaded", onSceneLoaded);
  engine::field(io, "inventoryVariable", inventoryVariable);
  engine::field(io, "attackLevelVariable", attackLevelVariable);
}

void UpgradeAttackUI::start() {
  NotifyUpdateEarning(false);
  if (onSceneLoaded) onSceneLoaded->AddListener(this, &UpgradeAttackUI::OnSceneLoaded);
  if (inventoryVariable) inventoryVariable->AddListener(this, &UpgradeAttackUI::OnInventoryChanged);
  if (auto* b = btnUpgradeOn.get())
    clickListener_ = b->onClick.addListener([this] { OnUpgradeAttackLevelClick(); });
  // The level is copied once here. Later purchases raise the copy and the shared variable side by
  // side, and this class does not read the variable into the copy again.
  currentAttackLevel = attackLevelVariable ? attackLevelVariable->Value() : 0;
  GetAttackConfigData();
  UpdateUI();
  CheckIsUpgradeAvai();
}

// The listeners last from start to destruction, not from enable to disable; clickListener_ is the
// handle needed to take the button's one off.
void UpgradeAttackUI::onDestroy() {
  if (onSceneLoaded) onSceneLoaded->RemoveListener(this, &UpgradeAttackUI::OnSceneLoaded);
  if (inventoryVariable)
    inventoryVariable->RemoveListener(this, &UpgradeAttackUI::OnInventoryChanged);
  if (auto* b = btnUpgradeOn.get()) b->onClick.removeListener(clickListener_);
}

void UpgradeAttackUI::readGold() { cacheGold = upgrade_panel::goldIn(inventoryVariable.get()); }

void UpgradeAttackUI::OnSceneLoaded() {
  readGold();
  CheckIsUpgradeAvai();
}

void UpgradeAttackUI::OnInventoryChanged() {
  readGold();
  CheckIsUpgradeAvai();
}

void UpgradeAttackUI::NotifyUpdateEarning(bool show) {
  if (auto* m = imgNotifyUpdate.get()) m->setActive(show);
}

void UpgradeAttackUI::GetAttackConfigData() {
  auto* cfg = Runner::Core::GameConfig::Instance();
  const auto* attack = cfg && cfg->attackLevelConfig ? &*cfg->attackLevelConfig : nullptr;
  if (!attack || attack->list.empty() || !attack->falloutAttackLevel) {
    // Both rows get the same fixed pair, so the panel still has a bonus and a price to draw when
    // the config is unusable.
    currentAttackConfig = nextAttackConfig = {1, 100000};
    spdlog::error("ZUM Error Attack level data");
    return;
  }
  const auto& list = attack->list;
  // A negative level is raised to 0 before the cast, as -1 would turn into a huge unsigned index.
  const size_t level = size_t(std::max(currentAttackLevel, 0));
  // Past the end of the list the fallout row applies. With three rows, level 2 uses list[2] now
  // and the fallout row next; from level 3 on, both are the fallout row.
  currentAttackConfig = level < list.size() ? list[level] : *attack->falloutAttackLevel;
  nextAttackConfig = level + 1 < list.size() ? list[level + 1] : *attack->falloutAttackLevel;
}

void UpgradeAttackUI::UpdateUI() {
  // The 20 is fixed text, not a value read from the hero.
  upgrade_panel::setText(
      textCurrentAttack,
      "20 + <color=#70DB70>" + std::to_string(nextAttackConfig.attackLevelValue) + "</color>");
  const std::string price = upgrade_panel::priceText(nextAttackConfig.requireGold);
  upgrade_panel::setText(textGoldRequereOn, price);
  upgrade_panel::setText(textGoldRequereOff, price);
}

void UpgradeAttackUI::CheckIsUpgradeAvai() {
  // Gold equal to the price is enough, which matches the test in OnUpgradeAttackLevelClick.
  upgrade_panel::showAvailability(cacheGold >= nextAttackConfig.requireGold, imgNotifyUpdate.get(),
                                  btnUpgradeOn, btnUpgradeOff);
}

void UpgradeAttackUI::OnUpgradeAttackLevelClick() {
  Analytics::LogEvent("ClickedUpgradeAttackLevel");
  // The gold is read afresh so that the test below decides on the current amount, not on the last
  // event's.
  readGold();
  UpdateUI();
  if (cacheGold < nextAttackConfig.requireGold) return;
  // Payment uses the price of the row still in nextAttackConfig, so it has to come before the
  // level rises and GetAttackConfigData replaces that row.
  if (inventoryVariable) upgrade_panel::payGold(*inventoryVariable, nextAttackConfig.requireGold);
  ++currentAttackLevel;
  if (attackLevelVariable) attackLevelVariable->SetValue(attackLevelVariable->Value() + 1);
  GetAttackConfigData();
  UpdateUI();
  CheckIsUpgradeAvai();
}
