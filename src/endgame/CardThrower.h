#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Image.h"

// On the HUD, for the treasure finale: throws the card of the next end-of-level reward (the
// reward item's "Body" icon) and, when the throw ends, wins the level with the gold unchanged.
// With every reward already given it wins at once, no card shown. One per level (the most
// recently created wins).
class CardThrower : public engine::Component {
 public:
  static constexpr const char* kRewardIndexKey = "IndexRewardEndGame";

  static CardThrower* Instance();

  engine::Ref<engine::ui::Image> iconImage;
  engine::Ref<engine::tween::TweenPlayer> tweenPlayer;  // the throw; its object is the card

  int RewardIndex() const { return rewardIndex; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;

  void OnBeingThrowed();
  // The end of the card's throw.
  void ShowRealRewardCard();

 private:
  engine::Coroutine HideCardLater();
  void bindThrowEnd();
  int rewardIndex = 0;
  bool throwEndBound_ = false;
  bool won_ = false;
};
