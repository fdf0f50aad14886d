#include "endgame/EndgameTypes.h"

#include "endgame/BossContainer.h"
#include "endgame/EmpoweringPanel.h"
#include "endgame/EndgameFightingCanvas.h"
#include "endgame/EndgameHandler.h"
#include "endgame/EndgameProps.h"
#include "endgame/EndgameTriggerer.h"

void registerEndgameTypes(engine::TypeRegistry& t) {
  t.component<EndgameHandler>("EndgameHandler");
  t.component<BossContainer>("BossContainer");
  t.component<BossController>("BossController");
  t.component<EndgameTriggerer>("EndgameTriggerer");
  t.component<EmpoweringPanel>("EmpoweringPanel");
  t.component<EmpoweringPanelTriggerer>("EmpoweringPanelTriggerer");
  t.component<EndgameFightingCanvas>("EndgameFightingCanvas");
  t.component<EndgameJail>("EndgameJail");
  t.component<Princess>("Princess");
  t.component<BossShell>("BossShell");
}
