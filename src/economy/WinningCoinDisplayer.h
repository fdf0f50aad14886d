#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Text.h"

// On the won-level screen: counts the gold counter up from the gold held before the win to the
// gold held now, while coin icons fly from the reward entry to the counter's icon, which then
// pulses five times.
class WinningCoinDisplayer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> goldText;
  engine::Ref<engine::tween::TweenPlayer> goldImageTweenPlayer;  // where the coins land
  std::vector<engine::Ref<engine::GameObject>> floatingCoins;    // inactive at rest
  // Its child 1, then that child's child 1, holds the earned amount (child 0) and the earned
  // coin icon (child 1).
  engine::Ref<engine::GameObject> itemRewardContainer;
  engine::Ref<engine::ui::Text> earnedCoinAmountText;  // found at run time
  engine::Ref<engine::GameObject> earnedCoinIcon;      // found at run time

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;

  // Starts the count-up when this object is active in the scene; otherwise does nothing.
  void AnimateWinningCoins();

 private:
  engine::Coroutine DoAnimateWinningCoins();
  void findRewardParts();
  void flyCoins();
  static int originGold();
  static int ownedGold();
};
