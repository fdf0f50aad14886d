#include "game_types/GameTypes.h"

#include "flow/FlowTypes.h"
#include "messaging/MessagingTypes.h"

void registerGameTypes(engine::TypeRegistry& types) {
  registerMessagingTypes(types);
  registerFlowTypes(types);
}
