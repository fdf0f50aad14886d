#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Singletons.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/Channels.h"
#include "messaging/Variable.h"
#include "player/CharacterModel.h"
#include "ui/boxes/IButtonOperations.h"
#include "ui/framework/UIElement.h"

namespace engine {
namespace animation {
class Animator;
}
}  // namespace engine

namespace Runner::Core::UI {

// The bonus room after a level, opened by the end-of-level box when three keys are held. Keys
// picked up in a level are banked at every end of a level (at most 3). Each chest opened spends
// a key and grants a prize drawn by the configured percentages (BoxChestSetting); after three
// chests a rewarded ad refills the keys (at most MAX_WATCH_AD times a visit), and the first
// chest after the first refill holds the room's best prize, a skin shown on the 3D hero while
// the room is open. Leaving may show an interstitial and asks for the next level. One per
// scene, reached through instance().
class BoxChest : public OrbitEngine::Core::SingletonStillDestroy<BoxChest>,
                 public IButtonOperations {
 public:
  int numberBoxOpend = 0;   // chests opened since the room opened or since the last refill
  int numberAdWatched = 0;  // refills in this visit
  engine::Ref<engine::GameObject> TextNoThanks;
  std::vector<engine::Ref<engine::GameObject>> listKey;  // child 0 of each: its "used" mark
  engine::Ref<engine::Transform> CharacterParent;
  // Child 1 of each: the closed look, child 2: the open look.
  std::vector<engine::Ref<engine::GameObject>> listItemChest;
  engine::Ref<engine::GameObject> BtnWatchAds;
  engine::Ref<engine::GameObject> LockClick;  // swallows taps while a chest opens
  std::shared_ptr<GameEvent> _loadSceneEvent;
  std::shared_ptr<EndGameEventGameEvent> _endGameEvent;
  std::shared_ptr<IntVariable> currentRealKey, currentFakeKey;
  std::shared_ptr<BoolGameEvent> openChestEvent;
  engine::Ref<OrbitEngine::UI::UIElement> container;
  std::shared_ptr<StringVariable> bestPriceInChest;
  std::shared_ptr<StringVariable> choosedHero, choosedWeapon, choosedHat;
  engine::Ref<engine::animation::Animator> anim;
  engine::Ref<CharacterModel> model;
  int MAX_OPEN_BOX = 3;
  int MAX_WATCH_AD = 2;
  // The level shown to the player (the interstitial decision on leaving).
  std::shared_ptr<IntVariable> currentDisplayLevel;

  static BoxChest* instance() { return Instance(); }

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void SaveKey();
  // Any end of a level: banks its keys and remembers whether it was won.
  void OnLevelEnded(const EndGameEvent& e);
  void UpdateView();
  void LoadModel3D();
  void OnWatchAdsClick();
  void OnNoThankClick();
  bool IsValid() const;
  void ConsumeKey();
  void ReceiveBestPrice() {}
  void ResetBox();

  std::function<void()> Operation(std::string_view name) override;

 private:
  CharacterModel* previewModel();
  // The level just played: a win has already moved the displayed level on by one.
  int playedLevel() const;
  bool leaving_ = false;
  bool levelWon_ = false;
};

}  // namespace Runner::Core::UI
