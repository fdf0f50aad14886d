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

// The home screen's attack upgrade: as the income panel, for the attack level (a bonus added to
// the hero's attack when a run starts). The value line shows the base attack and, in green, the
// bonus of the next level.
class UpgradeAttackUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> imgNotifyUpdate;
  engine::Ref<engine::ui::Text> textCurrentAttack;
  engine::Ref<engine::ui::Text> textGoldRequereOn, textGoldRequereOff;
  engine::Ref<engine::ui::Button> btnUpgradeOn, btnUpgradeOff;
  std::shared_ptr<GameEvent> onSceneLoaded;
  std::shared_ptr<InventoryVariable> inventoryVariable;
  std::shared_ptr<IntVariable> attackLevelVariable;
  int cacheGold = 0;
  int currentAttackLevel = 0;
  Runner::Core::UpgradeAttackLevelElementConfig currentAttackConfig, nextAttackConfig;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onDestroy() override;

  void OnUpgradeAttackLevelClick();
  void NotifyUpdateEarning(bool show);
  void GetAttackConfigData();
  void UpdateUI();
  void CheckIsUpgradeAvai();

 private:
  void OnSceneLoaded();
  void OnInventoryChanged();
  void readGold();
  int clickListener_ = 0;
};
