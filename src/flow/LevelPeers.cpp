/*
 * Holds one program-wide reference each for the player and the endgame director, handed out as
 * plain components or cast to their interfaces.
 */
#include "flow/LevelPeers.h"

namespace {
engine::Ref<engine::Component>& playerSlot() {
  static engine::Ref<engine::Component> r;
  return r;
}
engine::Ref<engine::Component>& endgameSlot() {
  static engine::Ref<engine::Component> r;
  return r;
}
}  // namespace

void LevelPeers::SetPlayer(engine::Component& player) { playerSlot() = player.ref(); }
engine::Component* LevelPeers::PlayerComponent() { return playerSlot().get(); }
// Null when the slot is empty, and also when the component does not implement the interface.
IGameMasterPlayer* LevelPeers::Player() {
  return dynamic_cast<IGameMasterPlayer*>(playerSlot().get());
}

void LevelPeers::SetEndgame(engine::Component& director) { endgameSlot() = director.ref(); }
engine::Component* LevelPeers::EndgameComponent() { return endgameSlot().get(); }
IEndgameScenarioSource* LevelPeers::Endgame() {
  return dynamic_cast<IEndgameScenarioSource*>(endgameSlot().get());
}
