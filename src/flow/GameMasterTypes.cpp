/*
 * Binds three component classes to registry names, with HudManager's namespace left out of its
 * name.
 */
#include "flow/GameMasterTypes.h"

#include "flow/GameMaster.h"
#include "flow/HudManager.h"
#include "flow/UIControllerIngame.h"

void registerGameMasterTypes(engine::TypeRegistry& t) {
  t.component<GameMaster>("GameMaster");
  t.component<Runner::Core::UI::HudManager>("HudManager");
  t.component<UIControllerIngame>("UIControllerIngame");
}
