/*
 * Pairs the endgame component classes with the strings by which content files name them. The
 * director, its triggers and the gates come first, then the boss fight, the high striker, the
 * shell and the treasure. The grouping is for readers only, as each call stands by itself.
 */
#include "endgame/EndgameTypes.h"

#include "endgame/BossAnimationEventsTriggerer.h"
#include "endgame/BossContainer.h"
#include "endgame/BossHighStriker.h"
#include "endgame/BossInfo.h"
#include "endgame/BossShell.h"
#include "endgame/CardThrower.h"
#include "endgame/EmpoweringPanel.h"
#include "endgame/EmpoweringPanelsGroups.h"
#include "endgame/EndgameCollectible.h"
#include "endgame/EndgameFightingCanvas.h"
#include "endgame/EndgameHandler.h"
#include "endgame/EndgameJail.h"
#include "endgame/EndgameTriggerer.h"
#include "endgame/Princess.h"
#include "endgame/TreasureBossVfx.h"
#include "endgame/UIBossHighStriker.h"

// The string is separate from the C++ name, so a class can be renamed without touching content as
// long as its string stays the same.
void registerEndgameTypes(engine::TypeRegistry& t) {
  // The director and its triggers, the gates, the princess finale.
  t.component<EndgameHandler>("EndgameHandler");
  t.component<EndgameTriggerer>("EndgameTriggerer");
  t.component<EmpoweringPanel>("EmpoweringPanel");
  t.component<EmpoweringPanelTriggerer>("EmpoweringPanelTriggerer");
  t.component<EmpoweringPanelsGroups>("EmpoweringPanelsGroups");
  t.component<EndgameJail>("EndgameJail");
  t.component<EndgameJailGoldLevel>("EndgameJailGoldLevel");
  t.component<Princess>("Princess");
  // Goes with Princess: it sits on her model and forwards the model's animation events to the
  // parent's component.
  t.component<PrincessEventTriggerer>("PrincessEventTriggerer");
  // The boss fight.
  t.component<BossContainer>("BossContainer");
  t.component<BossController>("BossController");
  t.component<BossInfo>("BossInfo");
  t.component<BossAnimationEventsTriggerer>("BossAnimationEventsTriggerer");
  t.component<EndgameFightingCanvas>("EndgameFightingCanvas");
  // The high striker.
  t.component<BossHighStriker>("BossHighStriker");
  t.component<UIBossHighStriker>("UIBossHighStriker");
  // The boss shell and the treasure.
  t.component<BossShell>("BossShell");
  t.component<BossShellFollower>("BossShellFollower");
  t.component<EndgameCollectible>("EndgameCollectible");
  // Content has to match this string letter for letter, spelling included.
  t.component<EndgameColelctibleTriggerer>("EndgameColelctibleTriggerer");
  t.component<TreasureBossVfx>("TreasureBossVfx");
  t.component<CardThrower>("CardThrower");
}
