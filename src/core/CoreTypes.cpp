/*
 * Ties the record classes to the type names content files use; renaming one here breaks content
 * that still uses the old name.
 */
#include "core/CoreTypes.h"

#include "core/BaseItem.h"
#include "core/CategoryItem.h"
#include "core/DatabaseItem.h"
#include "core/GameConfig.h"

void registerCoreTypes(engine::TypeRegistry& t) {
  t.asset<Runner::Core::BaseItem>("BaseItem");
  t.asset<Runner::Core::CategoryItem>("CategoryItem");
  t.asset<Runner::Core::CharacterItem>("CharacterItem");
  t.asset<OrbitEngine::Core::DatabaseItem>("DatabaseItem");
  t.asset<Runner::Core::GameConfig>("GameConfig");
}
