/*
 * Shows what the current income level gives and sells the next one. Gold arrives through readGold,
 * called on scene load, inventory change and click, and CheckIsIncomeUpgradeAvai turns it into a
 * button state. The level selects two config rows, one for the value on display and one for the
 * price. After a purchase the rows are looked up again before anything is redrawn, or the old
 * price would stay on the buttons.
 */
#include "economy/UpgradeUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "economy/UpgradePanel.h"
#include "engine/core/GameObject.h"
#include "services/analytics/Analytics.h"

void UpgradeUI::reflect(engine::FieldIO& io) {
  engine::field(io, "imgNotifyUpdateIncome", imgNotifyUpdateIncome);
  engine::field(io, "textCurrentIncome", textCurrentIncome);
  engine::field(io, "textIncomeGoldRequereOn", textIncomeGoldRequereOn);
  engine::field(io, "textIncomeGoldRequereOff", textIncomeGoldRequereOff);
  engine::field(io, "btnIncomeUpgradeOn", btnIncomeUpgradeOn);
  engine::field(io, "btnIncomeUpgradeOff", btnIncomeUpgradeOff);
  engine::field(io, "onSceneLoaded", onSceneLoaded);
  engine::field(io, "inventoryVariable", inventoryVariable);
  engine::field(io, "incomeLevelVariable", incomeLevelVariable);
}

void UpgradeUI::start() {
  // The marker starts hidden and is then set for real by the availability check at the end of this
  // method.
  NotifyUpdateEarning(false);
  if (onSceneLoaded) onSceneLoaded->AddListener(this, &UpgradeUI::OnSceneLoaded);
  if (inventoryVariable) inventoryVariable->AddListener(this, &UpgradeUI::OnInventoryChanged);
  if (auto* b = btnIncomeUpgradeOn.get())
    clickListener_ = b->onClick.addListener([this] { OnUpgradeIncomeClick(); });
  // Without a level variable the panel works from level 0, and purchases then raise only the local
  // copy.
  currentIncomeLevel = incomeLevelVariable ? incomeLevelVariable->Value() : 0;
  GetIncomeConfigData();
  UpdateIncomeUI();
  CheckIsIncomeUpgradeAvai();
}

void UpgradeUI::onDestroy() {
  if (onSceneLoaded) onSceneLoaded->RemoveListener(this, &UpgradeUI::OnSceneLoaded);
  if (inventoryVariable) inventoryVariable->RemoveListener(this, &UpgradeUI::OnInventoryChanged);
  if (auto* b = btnIncomeUpgradeOn.get()) b->onClick.removeListener(clickListener_);
}

void UpgradeUI::readGold() { cacheGold = upgrade_panel::goldIn(inventoryVariable.get()); }

void UpgradeUI::OnSceneLoaded() {
  readGold();
  CheckIsIncomeUpgradeAvai();
}

void UpgradeUI::OnInventoryChanged() {
  readGold();
  CheckIsIncomeUpgradeAvai();
}

void UpgradeUI::NotifyUpdateEarning(bool show) {
  if (auto* m = imgNotifyUpdateIncome.get()) m->setActive(show);
}

void UpgradeUI::GetIncomeConfigData() {
  auto* cfg = Runner::Core::GameConfig::Instance();
  // The pointer is null when either the config object or its income section is absent, so one test
  // below covers both.
  const auto* income = cfg && cfg->incomeConfig ? &*cfg->incomeConfig : nullptr;
  if (!income || income->list.empty() || !income->falloutIncome) {
    // The fixed pair keeps the income line and the price readable after a config error, which is
    // logged on each lookup that fails.
    currentIncomeConfig = nextIncomeConfig = {0, 100000};
    spdlog::error("ZUM Error Income data");
    return;
  }
  const auto& list = income->list;
  // The clamp comes before the unsigned cast, so a level of -1 reads row 0 instead of indexing far
  // outside the list.
  const size_t level = size_t(std::max(currentIncomeLevel, 0));
  currentIncomeConfig = level < list.size() ? list[level] : *income->falloutIncome;
  // At the last listed level the next row is already the fallout one. With five rows, level 4
  // shows list[4] and is priced by the fallout row, so purchases have no upper limit here.
  nextIncomeConfig = level + 1 < list.size() ? list[level + 1] : *income->falloutIncome;
}

void UpgradeUI::UpdateIncomeUI() {
  // Value and price come from different rows: at level 1 the text shows the income of list[1] and
  // the buttons the price of list[2].
  upgrade_panel::setText(textCurrentIncome, std::to_string(currentIncomeConfig.incomeGold));
  const std::string price = upgrade_panel::priceText(nextIncomeConfig.requireGold);
  upgrade_panel::setText(textIncomeGoldRequereOn, price);
  upgrade_panel::setText(textIncomeGoldRequereOff, price);
}

void UpgradeUI::CheckIsIncomeUpgradeAvai() {
  upgrade_panel::showAvailability(cacheGold >= nextIncomeConfig.requireGold,
                                  imgNotifyUpdateIncome.get(), btnIncomeUpgradeOn,
                                  btnIncomeUpgradeOff);
}

void UpgradeUI::OnUpgradeIncomeClick() {
  Analytics::LogEvent("ClickedUpgradeIncomeLevel");
  readGold();
  // The texts are redrawn even when the purchase is then refused for lack of gold.
  UpdateIncomeUI();
  if (cacheGold < nextIncomeConfig.requireGold) return;
  if (inventoryVariable) upgrade_panel::payGold(*inventoryVariable, nextIncomeConfig.requireGold);
  ++currentIncomeLevel;
  // The variable is raised from its own value, not overwritten with the local copy.
  if (incomeLevelVariable) incomeLevelVariable->SetValue(incomeLevelVariable->Value() + 1);
  GetIncomeConfigData();
  UpdateIncomeUI();
  // This check uses cacheGold, which is not read again after the payment; OnInventoryChanged is
  // what brings in the reduced amount.
  CheckIsIncomeUpgradeAvai();
}
