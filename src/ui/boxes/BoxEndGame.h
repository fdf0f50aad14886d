#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "messaging/Channels.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Records.h"
#include "messaging/Variable.h"
#include "ui/boxes/BoxItemQuantity.h"
#include "ui/boxes/IButtonOperations.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// The screen that closes every level. One EndGameEvent shows one of three panels: the win
// (containerWin: the level's gold, the main-reward card advancing by one win, three times the
// gold for a rewarded ad), the revive offer after a death with a second chance (containerLose1:
// a count-down of GameConfig.timeRevie seconds, give up after a fifth of it), or the loss
// (containerLose2: the gold, three times for an ad). It credits the gold, unlocks the next main
// reward every WinCountNeeded wins ("IndexRewardEndGame" counts them), paces interstitials, and
// on leaving opens the chest room when three keys are held, else asks for the next level.
// While an event has enablePreEndGame set only BoxPreEndGame reacts to it.
class BoxEndGame : public engine::Component, public IButtonOperations {
 public:
  engine::Ref<OrbitEngine::UI::UIElement> containerLose1, containerLose2, containerWin;
  std::shared_ptr<EndGameEventGameEvent> _endGameEvent;
  std::shared_ptr<GameEvent> _loadSceneEvent;
  std::shared_ptr<InventoryVariable> inventory;
  engine::Ref<engine::GameObject> nothankLayer;
  engine::Ref<engine::GameObject> btnSkip;
  engine::Ref<engine::GameObject> btnWatchToRevie;  // with a button
  engine::Ref<engine::ui::Image> processRevie;
  std::shared_ptr<RevieEventGameEvent> revieEvent;
  engine::Ref<engine::GameObject> btnSkipLose2;
  engine::Ref<BoxItemQuantity> boxRewards;
  engine::Ref<engine::GameObject> btnSkipWin, btnSkipWin2;
  engine::Ref<engine::ui::Image> iconMainReward;
  engine::Ref<engine::ui::Image> iconMainRewardBlack;
  engine::Ref<engine::ui::Image> processMainReward;
  engine::Ref<engine::ui::Text> nameMainReward;
  engine::Ref<engine::ui::Text> textProcess;
  engine::Ref<engine::ui::Button> btnUseWhenUnlocked;  // label child: "USE" / "CLAIM"
  std::shared_ptr<StringVariable> chooseHero;
  std::shared_ptr<FloatVariable> curentProcessRewardInGame;
  engine::Ref<engine::GameObject> cardSkinContainer;  // with a UIElement
  engine::Ref<engine::GameObject> btnWatch;           // with a button
  engine::Ref<engine::GameObject> labelWatchReward;   // with a text label
  engine::Ref<engine::GameObject> iconReward;         // with an image
  engine::Ref<engine::tween::TweenPlayer> onUsedTween;
  std::shared_ptr<StringVariable> choosedHero, choosedHat, choosedWeapon;
  ItemWithQuantity cacheRewardADS;      // the ad offer
  ItemWithQuantity cacheRewardEndGame;  // the main reward unlocked by this level, if any
  float cacheProgress = 0.f;            // progress shown by the card
  int cacheIndexReward = 0;             // index of the next main reward ("IndexRewardEndGame")
  EndGameEvent cacheEndGameEvent;
  std::string rewardStateType = "Default";
  std::shared_ptr<IntVariable> curentRealKey;
  std::shared_ptr<BoolGameEvent> openChestEvent;
  std::shared_ptr<IntVariable> currentDisplayLevel;
  // The winning-coin count-up on the win panel.
  engine::Ref<engine::Component> winningCoinDisplayer;
  bool isDisableInterstitalWhenLose = false;
  bool isEnableInterstitalBeforeEndGame = false;

  static constexpr const char* kIndexRewardEndGameKey = "IndexRewardEndGame";

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void UpdateView(const EndGameEvent& e);
  // The controls.
  void WatchADSToClaimReward();
  void noThankClick();
  void WatchToRevive();
  void UseMainReward();
  void OnCardRewardClosed();
  void onChoosedHero();

  // The main reward of the current index, and the ad offer of the event being shown.
  ItemWithQuantity GetRewardEndGame() const;
  ItemWithQuantity GetQuantityRewardAds() const;
  void ShowCardSkin();
  void UpdateButtonSkipInRemoteConfig();
  void ProcessDisplayInterstitialAdBeforeShowEndGame();

  std::function<void()> Operation(std::string_view name) override;

  // "+" and a quantity with "." between groups of three digits: 12500 -> "+12.500".
  static std::string OfferLabel(long long quantity);

 private:
  void showRevive();
  void showLost();
  void showWon();
  void advanceProgressByOneWin();
  std::vector<std::shared_ptr<ItemWithQuantity>> goldEntries() const;
  void creditGold(const std::vector<std::shared_ptr<ItemWithQuantity>>& entries);
  void showOffer();
  bool lost() const;
  int displayedLevel() const { return currentDisplayLevel ? currentDisplayLevel->Value() : 0; }
  // The level just played: a win has already moved the displayed level on by one.
  int playedLevel() const { return displayedLevel() - (cacheEndGameEvent.state == 1 ? 1 : 0); }
  void closeWhereActive();
  void animateWinningCoins();
  engine::Coroutine ActivateAfter(float seconds, engine::Ref<engine::GameObject> obj);
  engine::Coroutine ShowWinSkipsAfter(float seconds);
  engine::Coroutine TweenProgressAfter(float seconds);
  // The level's gold already paid by this box (a revive offer pays it before the level ends).
  int paidGold_ = 0;
  bool leaving_ = false;
};

}  // namespace Runner::Core::UI
