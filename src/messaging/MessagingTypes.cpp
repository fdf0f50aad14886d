/*
 * Registers the channels and shared variables as assets, and one counter as a component, each
 * under a string equal to its C++ type name.
 */
#include "messaging/MessagingTypes.h"

#include "messaging/AddictiveIntVariable.h"
#include "messaging/Channels.h"
#include "messaging/InventoryVariable.h"

void registerMessagingTypes(engine::TypeRegistry& t) {
  t.asset<GameEvent>("GameEvent");
  t.asset<IntGameEvent>("IntGameEvent");
  t.asset<BoolGameEvent>("BoolGameEvent");
  t.asset<StringGameEvent>("StringGameEvent");
  t.asset<ComboEnumGameEvent>("ComboEnumGameEvent");
  t.asset<DialogEventGameEvent>("DialogEventGameEvent");
  t.asset<EndGameEventGameEvent>("EndGameEventGameEvent");
  t.asset<RevieEventGameEvent>("RevieEventGameEvent");
  t.asset<RewardEventGameEvent>("RewardEventGameEvent");
  t.asset<IntVariable>("IntVariable");
  t.asset<FloatVariable>("FloatVariable");
  t.asset<BoolVariable>("BoolVariable");
  t.asset<StringVariable>("StringVariable");
  t.asset<InventoryVariable>("InventoryVariable");
  // Goes through component because it derives from engine::Component and counts by its enable and
  // disable callbacks.
  t.component<AddictiveIntVariable>("AddictiveIntVariable");
}
