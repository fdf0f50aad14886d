#include "ui/boxes/UiBoxesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/boxes/ActiveWithAny.h"
#include "ui/boxes/BoxChest.h"
#include "ui/boxes/BoxChestSetting.h"
#include "ui/boxes/BoxEndGame.h"
#include "ui/boxes/BoxItemQuantity.h"
#include "ui/boxes/BoxPreEndGame.h"
#include "ui/boxes/BoxReward.h"
#include "ui/boxes/ButtonCalls.h"
#include "ui/boxes/CharacterModelPreview.h"
#include "ui/boxes/ItemChest.h"
#include "ui/boxes/ItemWithQuantityUI.h"
#include "ui/boxes/SlotItem.h"

namespace Runner::Core::UI {

void registerUiBoxesTypes(engine::TypeRegistry& types) {
  types.component<BoxEndGame>("BoxEndGame");
  types.component<BoxPreEndGame>("BoxPreEndGame");
  types.component<BoxReward>("BoxReward");
  types.component<BoxItemQuantity>("BoxItemQuantity");
  types.component<ItemWithQuantityUI>("ItemWithQuantityUI");
  types.component<SlotItem>("SlotItem");
  types.component<BoxChest>("BoxChest");
  types.component<ItemChest>("ItemChest");
  types.component<CharacterModelPreview>("CharacterModelPreview");
  types.component<ButtonCalls>("ButtonCalls");
  types.component<ActiveWithAny>("ActiveWithAny");
  types.asset<Runner::Core::BoxChestSetting>("BoxChestSetting");
}

}  // namespace Runner::Core::UI
