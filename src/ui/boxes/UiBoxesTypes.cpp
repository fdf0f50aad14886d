/*
 * Ties type names to the C++ classes of the menu boxes, so the engine's registry can create them
 * by name. Data holders are entered as assets, the rest as components, and the two calls are not
 * interchangeable.
 */
#include "ui/boxes/UiBoxesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/boxes/BoxRate.h"
#include "ui/boxes/BoxSettings.h"
#include "ui/boxes/BoxShop.h"
#include "ui/boxes/BoxShopMaster.h"
#include "ui/boxes/ButtonCalls.h"
#include "ui/boxes/DailyRewardPopup.h"
#include "ui/boxes/DailyRewardSetting.h"
#include "ui/boxes/EventBehaviour.h"
#include "ui/boxes/GraphicColorPicker.h"
#include "ui/boxes/ItemDailyRewardUI.h"
#include "ui/boxes/ItemShopUI.h"
#include "ui/boxes/ItemWheelMainRewardUI.h"
#include "ui/boxes/KeepAcrossLevels.h"
#include "ui/boxes/MenuBoxOpener.h"
#include "ui/boxes/PageShopItem.h"
#include "ui/boxes/ShopDatabase.h"
#include "ui/boxes/SpinWheelManager.h"
#include "ui/boxes/WheelMainReward.h"
#include "ui/boxes/WheelManager.h"
#include "ui/boxes/WheelSetting.h"

namespace Runner::Core::UI {

// The strings are the names content refers to; changing one breaks the data that uses it, even if
// the class stays the same. A new box type needs its header above and an entry here.
void registerUiBoxesTypes(engine::TypeRegistry& types) {
  types.asset<DailyRewardSetting>("DailyRewardSetting");
  types.component<DailyRewardPopup>("DailyRewardPopup");
  types.component<ItemDailyRewardUI>("ItemDailyRewardUI");
  types.asset<WheelSetting>("WheelSetting");
  types.component<WheelManager>("WheelManager");
  // Entered separately from WheelManager, which reaches this component through its "spin" field
  // and does not create it.
  types.component<SpinWheelManager>("SpinWheelManager");
  types.component<WheelMainReward>("WheelMainReward");
  // The row type of WheelMainReward's list, so both names are needed for the milestone track.
  types.component<ItemWheelMainRewardUI>("ItemWheelMainRewardUI");
  types.component<BoxSettings>("BoxSettings");
  types.component<BoxRate>("BoxRate");
  types.component<GraphicColorPicker>("GraphicColorPicker");
  types.component<EventBehaviour>("EventBehaviour");
  types.asset<ShopDatabase>("ShopDatabase");
  types.component<BoxShopMaster>("BoxShopMaster");
  types.component<BoxShop>("BoxShop");
  types.component<PageShopItem>("PageShopItem");
  types.component<ItemShopUI>("ItemShopUI");
  types.component<MenuBoxOpener>("MenuBoxOpener");
  types.component<ButtonCalls>("ButtonCalls");
  types.component<KeepAcrossLevels>("KeepAcrossLevels");
}

}  // namespace Runner::Core::UI
