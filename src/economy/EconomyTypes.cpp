/*
 * Binds five component classes to the string names that content files use for them, so each string
 * must stay equal to the name written there.
 */
#include "economy/EconomyTypes.h"

#include "economy/ComboManager.h"
#include "economy/NextLevelHook.h"
#include "economy/UpgradeAttackUI.h"
#include "economy/UpgradeUI.h"
#include "economy/WinningCoinDisplayer.h"

void registerEconomyTypes(engine::TypeRegistry& t) {
  t.component<UpgradeUI>("UpgradeUI");
  t.component<UpgradeAttackUI>("UpgradeAttackUI");
  t.component<ComboManager>("ComboManager");
  t.component<WinningCoinDisplayer>("WinningCoinDisplayer");
  t.component<NextLevelHook>("NextLevelHook");
}
