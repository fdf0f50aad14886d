#pragma once
#include <memory>

#include "core/GameConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "messaging/GameEvent.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"

// The home screen's income upgrade: the gold each run starts with at the current level, the
// price of the next level on an enabled or a disabled buy button (exactly one shows), and a
// marker while the player can pay. A press of the enabled button takes the price from the gold
// and raises the income level (GameManager saves it; the next run starts with more gold).
class UpgradeUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> imgNotifyUpdateIncome;
  engine::Ref<engine::ui::Text> textCurrentIncome;
  engine::Ref<engine::ui::Text> textIncomeGoldRequereOn, textIncomeGoldRequereOff;
  engine::Ref<engine::ui::Button> btnIncomeUpgradeOn, btnIncomeUpgradeOff;
  std::shared_ptr<GameEvent> onSceneLoaded;
  std::shared_ptr<InventoryVariable> inventoryVariable;
  std::shared_ptr<IntVariable> incomeLevelVariable;
  int cacheGold = 0;
  int currentIncomeLevel = 0;
  Runner::Core::UpgradeIncomeElementConfig currentIncomeConfig, nextIncomeConfig;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onDestroy() override;

  void OnUpgradeIncomeClick();
  void NotifyUpdateEarning(bool show);
  void GetIncomeConfigData();
  void UpdateIncomeUI();
  void CheckIsIncomeUpgradeAvai();

 private:
  void OnSceneLoaded();
  void OnInventoryChanged();
  void readGold();
  int clickListener_ = 0;
};
