#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "messaging/Channels.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"

class WinningCoinDisplayer;

// Stands where the end-of-level box will stand, until that box is in the game: when a level is
// won or lost (the end-game channel) it pays out what the box pays without an advertisement
// (the first gold entry of the level's rewards), banks the keys picked up in the level into
// the owned keys (at most 3), shows a short result panel (the winning-coin count-up on a win),
// and then raises the load-scene request, as the box's no-thanks button does. The revive offer,
// the ad-paid bonuses, the skin progress and the chest room come with the box; this is the one
// place to remove then.
class NextLevelHook : public engine::Component {
 public:
  std::shared_ptr<EndGameEventGameEvent> endGameEvent;
  std::shared_ptr<GameEvent> loadSceneEvent;
  std::shared_ptr<InventoryVariable> inventory;
  std::shared_ptr<IntVariable> currentFakeKey, currentRealKey, currentDisplayLevel;
  engine::Ref<engine::GameObject> panel;  // the result panel, inactive at rest
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> earnedGoldText;  // "+" and the gold paid out
  engine::Ref<::WinningCoinDisplayer> winningCoinDisplayer;
  float winSeconds = 4.f, loseSeconds = 2.f;  // real seconds before the next level is asked for

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void OnEndGame(const EndGameEvent& e);

 private:
  int payOut(const EndGameEvent& e);
  void bankKeys();
  engine::Coroutine LoadNext(float seconds);
  bool pending_ = false;
};
