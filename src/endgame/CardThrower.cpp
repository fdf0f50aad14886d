/*
 * Throws a card with the next reward's icon and reports the level won when the throw arrives.
 * OnBeingThrowed picks the reward by the saved index and starts the tween, whose arrival event
 * leads to ShowRealRewardCard. Where there is no reward or no tween, ShowRealRewardCard is called
 * directly, so the win does not depend on the animation.
 */
#include "endgame/CardThrower.h"

#include "core/DatabaseItem.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "core/Singletons.h"
#include "flow/GameMaster.h"

CardThrower* CardThrower::Instance() { return Runner::Core::SceneLocalInstance<CardThrower>(); }

void CardThrower::reflect(engine::FieldIO& io) {
  engine::field(io, "iconImage", iconImage);
  engine::field(io, "tweenPlayer", tweenPlayer);
}

void CardThrower::awake() { Runner::Core::RegisterSceneLocal(*this); }

void CardThrower::start() { bindThrowEnd(); }

void CardThrower::bindThrowEnd() {
  auto* throwing = tweenPlayer.get();
  // The flag keeps a second call from adding a second listener; with no tween it stays false, so a
  // later call can still bind.
  if (!throwing || throwEndBound_) return;
  auto self = ref<CardThrower>();
  throwing->onForwardArrived.addListener([self] {
    if (auto* c = self.get()) c->ShowRealRewardCard();
  });
  throwEndBound_ = true;
}

void CardThrower::OnBeingThrowed() {
  rewardIndex = Runner::Core::SaveGame::Load(kRewardIndexKey, 0);
  auto* config = Runner::Core::GameConfig::Instance();
  const int rewards = config ? int(config->rewardEndGame.size()) : 0;
  // A saved index outside the list (every reward given, or a damaged value) has no card.
  if (rewardIndex < 0 || rewardIndex >= rewards) {
    ShowRealRewardCard();
    return;
  }
  // config is not null here: without it rewards is 0 and any index has already returned.
  const auto& reward = config->rewardEndGame[size_t(rewardIndex)];
  auto* database = OrbitEngine::Core::DatabaseItem::Instance();
  auto item = database && reward.item ? database->Find(reward.item->ID) : nullptr;
  if (auto* icon = iconImage.get(); icon && item) icon->sprite = item->GetIcon("Body");
  auto* throwing = tweenPlayer.get();
  if (!throwing) {
    ShowRealRewardCard();
    return;
  }
  // Covers a throw asked for before start() ran; binding must precede playing or the arrival could
  // be missed.
  bindThrowEnd();
  throwing->gameObject().setActive(true);
  throwing->setNormalizedTime(0.f);
  throwing->playForward();
}

void CardThrower::ShowRealRewardCard() {
  // The level is won once, whichever way the throw ended.
  if (won_) return;
  won_ = true;
  if (auto* gm = GameMaster::Instance()) gm->OnEndGameWinningCallBack(1.f);
  startCoroutine(HideCardLater());
}

engine::Coroutine CardThrower::HideCardLater() {
  co_await engine::WaitForSeconds{0.5f};
  if (auto* throwing = tweenPlayer.get()) throwing->gameObject().setActive(false);
}
