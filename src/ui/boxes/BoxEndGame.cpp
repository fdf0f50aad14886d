/*
 * Turns an end-of-level event into one of three panels and keeps gold, reward progress and ads in
 * step with it. UpdateView() caches the event first, because the ad offer, the gold entries and
 * playedLevel() read it, then shows the panel and hands over by state to showRevive(), showLost()
 * or showWon(). Loss and win both build the reward card through ShowCardSkin(), which moves
 * cacheProgress on to the shared progress value. Coroutines finish the delayed parts and read the
 * cached members after their wait. Giving up and claiming by ad both leave through noThankClick(),
 * which leaving_ limits to one run per event.
 */
#include "ui/boxes/BoxEndGame.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/DatabaseItem.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/scene/SceneTweens.h"
#include "engine/ui/RectTransform.h"
#include "flow/HudManager.h"
#include "messaging/EventBus.h"
#include "services/analytics/Analytics.h"
#include "ui/boxes/BoxAds.h"
#include "ui/boxes/ItemCategories.h"

namespace Runner::Core::UI {

using OrbitEngine::UI::UIElement;

namespace {

constexpr const char* kMainCurrency = "dollar";

UIElement* elementOf(const engine::Ref<engine::GameObject>& obj) {
  auto* g = obj.get();
  return g ? g->getComponent<UIElement>() : nullptr;
}

engine::ui::Button* buttonOf(const engine::Ref<engine::GameObject>& obj) {
  auto* g = obj.get();
  return g ? g->getComponent<engine::ui::Button>() : nullptr;
}

void setActive(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* g = obj.get()) g->setActive(on);
}

bool isActive(const engine::Component* c) { return c && c->gameObject().activeSelf(); }

void setButtonLabel(engine::ui::Button* b, const std::string& text) {
  if (!b) return;
  if (auto* t = b->gameObject().getComponentInChildren<engine::ui::Text>(true)) t->setText(text);
}

std::string buttonLabel(engine::ui::Button* b) {
  auto* t = b ? b->gameObject().getComponentInChildren<engine::ui::Text>(true) : nullptr;
  return t ? t->text : std::string();
}

// The cast cuts the fraction off instead of rounding: 2 wins of 3 give 66.67 and read "66%", so
// "100%" appears only once the fill is really complete.
std::string percentText(float fraction) { return std::to_string(int(fraction * 100.f)) + "%"; }

glm::vec2 designPositionOf(const engine::GameObject* g) {
  auto* rect = g ? g->getComponent<engine::ui::RectTransform>() : nullptr;
  return rect ? rect->designPivot() : glm::vec2(0.f);
}

// Prefers the database's entry with the same ID, and falls back to the item passed in when there
// is no database or no match. Only a null item gives null.
std::shared_ptr<BaseItem> catalogueItem(const std::shared_ptr<BaseItem>& item) {
  if (!item) return nullptr;
  auto* db = OrbitEngine::Core::DatabaseItem::Instance();
  auto found = db ? db->Find(item->ID) : nullptr;
  return found ? found : item;
}

}  // namespace

// The strings are the keys the fields are bound by, so they must keep matching the stored data,
// spelling included. Run-time state such as cacheProgress and cacheIndexReward is left out:
// awake() fills it.
void BoxEndGame::reflect(engine::FieldIO& io) {
  engine::field(io, "containerLose1", containerLose1);
  engine::field(io, "containerLose2", containerLose2);
  engine::field(io, "containerWin", containerWin);
  engine::field(io, "_endGameEvent", _endGameEvent);
  engine::field(io, "_loadSceneEvent", _loadSceneEvent);
  engine::field(io, "inventory", inventory);
  engine::field(io, "nothankLayer", nothankLayer);
  engine::field(io, "btnSkip", btnSkip);
  engine::field(io, "btnWatchToRevie", btnWatchToRevie);
  engine::field(io, "processRevie", processRevie);
  engine::field(io, "revieEvent", revieEvent);
  engine::field(io, "btnSkipLose2", btnSkipLose2);
  engine::field(io, "boxRewards", boxRewards);
  engine::field(io, "btnSkipWin", btnSkipWin);
  engine::field(io, "btnSkipWin2", btnSkipWin2);
  engine::field(io, "iconMainReward", iconMainReward);
  engine::field(io, "iconMainRewardBlack", iconMainRewardBlack);
  engine::field(io, "processMainReward", processMainReward);
  engine::field(io, "nameMainReward", nameMainReward);
  engine::field(io, "textProcess", textProcess);
  engine::field(io, "btnUseWhenUnlocked", btnUseWhenUnlocked);
  engine::field(io, "chooseHero", chooseHero);
  engine::field(io, "curentProcessRewardInGame", curentProcessRewardInGame);
  engine::field(io, "cardSkinContainer", cardSkinContainer);
  engine::field(io, "btnWatch", btnWatch);
  engine::field(io, "labelWatchReward", labelWatchReward);
  engine::field(io, "iconReward", iconReward);
  engine::field(io, "onUsedTween", onUsedTween);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "choosedHat", choosedHat);
  engine::field(io, "choosedWeapon", choosedWeapon);
  engine::field(io, "rewardStateType", rewardStateType);
  engine::field(io, "curentRealKey", curentRealKey);
  engine::field(io, "openChestEvent", openChestEvent);
  engine::field(io, "currentDisplayLevel", currentDisplayLevel);
  engine::field(io, "winningCoinDisplayer", winningCoinDisplayer);
}

// Takes over the progress reached before this level, so that the card's first animation starts
// from the earlier wins and not from zero. The reward index comes from the save and is 0 on a
// first run.
void BoxEndGame::awake() {
  cacheProgress = curentProcessRewardInGame ? curentProcessRewardInGame->Value() : 0.f;
  cacheIndexReward = SaveGame::Load(kIndexRewardEndGameKey, 0);
}

// The three choosed variables share one handler without arguments, so onChoosedHero() has to look
// at all of them to learn what changed. onDisable() must undo exactly these registrations.
void BoxEndGame::onEnable() {
  if (_endGameEvent) _endGameEvent->AddListener(this, &BoxEndGame::UpdateView);
  for (auto* v : {choosedHero.get(), choosedHat.get(), choosedWeapon.get()})
    if (v) v->AddListener(this, &BoxEndGame::onChoosedHero);
}

void BoxEndGame::onDisable() {
  if (_endGameEvent) _endGameEvent->RemoveListener(this, &BoxEndGame::UpdateView);
  for (auto* v : {choosedHero.get(), choosedHat.get(), choosedWeapon.get()})
    if (v) v->RemoveListener(this, &BoxEndGame::onChoosedHero);
}

// Maps a control's name to a callable that resolves the box again at each press and does nothing
// once the box is gone. An unknown name gives an empty function, which has to be tested before it
// is called.
std::function<void()> BoxEndGame::Operation(std::string_view name) {
  engine::Ref<BoxEndGame> self = ref<BoxEndGame>();
  auto bind = [self](void (BoxEndGame::*op)()) -> std::function<void()> {
    return [self, op] {
      if (auto* b = self.get()) (b->*op)();
    };
  };
  if (name == "WatchADSToClaimReward") return bind(&BoxEndGame::WatchADSToClaimReward);
  if (name == "noThankClick") return bind(&BoxEndGame::noThankClick);
  if (name == "WatchToRevive") return bind(&BoxEndGame::WatchToRevive);
  if (name == "UseMainReward") return bind(&BoxEndGame::UseMainReward);
  if (name == "OnCardRewardClosed") return bind(&BoxEndGame::OnCardRewardClosed);
  return {};
}

std::string BoxEndGame::OfferLabel(long long quantity) {
  const bool negative = quantity < 0;
  std::string digits = std::to_string(negative ? -quantity : quantity);
  // Dots go in from the right, so the positions still to come are not shifted: 1234567 becomes
  // 1234.567 at 4, then 1.234.567 at 1. The sign is kept apart so that it is not counted as a
  // digit: -1500 gives "+-1.500".
  for (long long at = (long long)digits.size() - 3; at > 0; at -= 3) digits.insert(size_t(at), ".");
  return std::string("+") + (negative ? "-" : "") + digits;
}

// An index outside the list yields the configured fallback with its own quantity; a listed reward
// is always a single piece. Without a config the result has no item, which callers must test.
ItemWithQuantity BoxEndGame::GetRewardEndGame() const {
  auto* config = GameConfig::Instance();
  if (!config) return {};
  if (cacheIndexReward >= int(config->rewardEndGame.size()) || cacheIndexReward < 0)
    return config->fallbackRewardEndgame;
  return ItemWithQuantity{config->rewardEndGame[size_t(cacheIndexReward)].item, 1};
}

// Uses the first gold entry of the cached event, so cacheEndGameEvent has to be set before this is
// called.
ItemWithQuantity BoxEndGame::GetQuantityRewardAds() const {
  for (const auto& r : cacheEndGameEvent.claimReward) {
    if (!r.item || r.item->ID != kMainCurrency) continue;
    // The product is formed in 64 bits and then clamped: 1,000,000,000 gold would triple to
    // 3,000,000,000, which a 32-bit int cannot hold, so the offer stops at INT_MAX.
    const long long tripled = 3LL * r.quantity;
    return ItemWithQuantity{r.item, int(std::clamp<long long>(tripled, INT_MIN, INT_MAX))};
  }
  return {};  // a level that collected no gold entry offers nothing
}

std::vector<std::shared_ptr<ItemWithQuantity>> BoxEndGame::goldEntries() const {
  std::vector<std::shared_ptr<ItemWithQuantity>> out;
  for (const auto& r : cacheEndGameEvent.claimReward)
    if (r.item && r.item->ID == kMainCurrency) out.push_back(std::make_shared<ItemWithQuantity>(r));
  return out;
}

// Pays the difference between the level's gold and what was already paid, judged by the front
// entry alone. With 40 paid at the revive offer and 100 at the end, 60 is due; calling it again
// with 100 pays nothing.
void BoxEndGame::creditGold(const std::vector<std::shared_ptr<ItemWithQuantity>>& entries) {
  if (entries.empty() || !inventory || !entries.front()->item) return;
  // The gold entry counts the whole level; what a revive offer paid earlier is not paid again.
  const int level = entries.front()->quantity;
  const int due = level - paidGold_;
  paidGold_ = std::max(paidGold_, level);
  if (due > 0) inventory->ChangeQuantityItem(*entries.front()->item, due);
}

// Judges by the panels and not by the event's state, so it is meaningful only after UpdateView()
// has switched them and before closeWhereActive() closes them.
bool BoxEndGame::lost() const {
  return isActive(containerLose1.get()) || isActive(containerLose2.get());
}

void BoxEndGame::UpdateView(const EndGameEvent& e) {
  // A flagged event belongs to the banner, which raises it again without the flag. Returning
  // before anything is cached keeps the gold and the win count from being handled twice.
  if (e.enablePreEndGame) return;
  if (auto* t = onUsedTween.get()) t->gameObject().setActive(false);
  cacheEndGameEvent = e;
  // A new event opens a new visit, so leaving is allowed once more.
  leaving_ = false;
  if (auto* c = containerLose1.get()) c->ShowBool(e.state == 0);
  if (auto* c = containerLose2.get()) c->ShowBool(e.state == -1);
  if (auto* c = containerWin.get()) c->ShowBool(e.state == 1);
  cacheRewardADS = GetQuantityRewardAds();
  if (Runner::Core::UI::HudManager::HasInstance())
    if (auto* canvas = Runner::Core::UI::HudManager::Instance()->EndgameFightingCanvas())
      canvas->Close();
  // The card is closed on every event; only the loss and win paths open it again through
  // ShowCardSkin(), so the revive offer appears without it.
  if (auto* card = elementOf(cardSkinContainer)) card->close(true);
  // Must follow the ShowBool() calls and the caching of the event: the ad decision uses lost() and
  // playedLevel().
  ProcessDisplayInterstitialAdBeforeShowEndGame();
  switch (e.state) {
    case 0:
      showRevive();
      break;
    case -1:
      showLost();
      break;
    case 1:
      showWon();
      break;
    default:
      break;
  }
}

void BoxEndGame::showRevive() {
  setActive(nothankLayer, false);
  if (auto* fill = processRevie.get()) fill->setFillAmount(1.f);
  setActive(btnSkip, false);
  setActive(btnWatchToRevie, true);
  if (auto* b = buttonOf(btnWatchToRevie)) b->setInteractable(true);
  // A count-down left from an earlier offer shares this id. If it went on running, its completion
  // would hide the revive button in the middle of the new offer.
  engine::tween::tweens().killById(engine::tween::TweenId(&gameObject()));
  auto* config = GameConfig::Instance();
  const float seconds = config ? float(config->timeRevie) : 0.f;
  // With timeRevie at 10, the skip button and its layer appear after 2 seconds while the bar goes
  // on draining for the full 10.
  startCoroutine(ActivateAfter(seconds / 5.f, btnSkip));
  startCoroutine(ActivateAfter(seconds / 5.f, nothankLayer));
  // Comes before the early return below, so the gold is paid even when no count-down image is set.
  // paidGold_ remembers the amount for the payment at the level's real end.
  creditGold(goldEntries());
  auto* fill = processRevie.get();
  if (!fill) return;
  engine::Ref<BoxEndGame> self = ref<BoxEndGame>();
  engine::tween::fillTo(*fill, 0.f, seconds)
      .setId(engine::tween::TweenId(&gameObject()))
      .onComplete([self] {
        auto* box = self.get();
        if (!box) return;
        setActive(box->nothankLayer, true);
        setActive(box->btnWatchToRevie, false);
        if (auto* b = buttonOf(box->btnWatchToRevie)) b->setInteractable(false);
      });
}

// The reference is resolved only after the wait, so an object that has gone in the meantime is
// skipped.
engine::Coroutine BoxEndGame::ActivateAfter(float seconds, engine::Ref<engine::GameObject> obj) {
  engine::WaitForSeconds wait{seconds};
  co_await wait;
  setActive(obj, true);
}

void BoxEndGame::showOffer() {
  // Without a gold entry there is nothing to triple: the watch button is disabled and the icon
  // keeps its sprite.
  if (auto* b = buttonOf(btnWatch)) b->setInteractable(cacheRewardADS.item != nullptr);
  if (auto* g = labelWatchReward.get())
    if (auto* t = g->getComponent<engine::ui::Text>())
      t->setText(OfferLabel(cacheRewardADS.quantity));
  if (auto* g = iconReward.get())
    if (auto* i = g->getComponent<engine::ui::Image>(); i && cacheRewardADS.item)
      i->sprite = cacheRewardADS.item->Icon();
}

void BoxEndGame::showLost() {
  ShowCardSkin();
  const auto entries = goldEntries();
  creditGold(entries);
  if (auto* list = boxRewards.get()) list->setDataSource(entries);
  setActive(btnSkipLose2, false);
  showOffer();
  startCoroutine(ActivateAfter(1.f, btnSkipLose2));
}

// Adds one win to the shared fraction, where N is the win count of the current reward, or of the
// fallback once the index has passed the list. With N = 4 and progress 0.5, (0.5 * 4 + 1) / 4
// gives 0.75.
void BoxEndGame::advanceProgressByOneWin() {
  auto* config = GameConfig::Instance();
  if (!config || !curentProcessRewardInGame) return;
  const bool pastTheList = cacheIndexReward >= int(config->rewardEndGame.size());
  const int needed = pastTheList ? config->WinCountNeededFallbackReward
                                 : config->rewardEndGame[size_t(cacheIndexReward)].WinCountNeeded;
  // At least 1, so that a count of zero in the config cannot lead to a division by zero; the
  // reward then unlocks on every win.
  const float n = float(std::max(needed, 1));
  const float p = curentProcessRewardInGame->Value();
  float next = (p * n + 1.f) / n;
  // Progress is a count of wins over N kept as a fraction: take the float's rounding away, so
  // that N wins always make exactly 1.
  const float wins = next * n;
  if (std::abs(wins - std::round(wins)) < 1e-3f) next = std::round(wins) / n;
  curentProcessRewardInGame->SetValue(next);
}

void BoxEndGame::showWon() {
  setActive(btnSkipWin, false);
  setActive(btnSkipWin2, false);
  // The order matters: the win is counted first, the reward is read while the index still points
  // at it, and ShowCardSkin() then copies the new progress into cacheProgress, which the unlock
  // test below relies on.
  advanceProgressByOneWin();
  const ItemWithQuantity reward = GetRewardEndGame();
  const auto item = catalogueItem(reward.item);
  ShowCardSkin();
  // Needs both a full count and an item to give; otherwise the index and the progress stay as they
  // are.
  if (cacheProgress >= 1.f && item) {
    RewardEvent e;
    e.item = item;
    e.quantity = reward.quantity;
    e.pos = glm::vec2(0.f);
    e.watchADS = true;
    EventBus::Trigger(e);
    cacheRewardEndGame = reward;
    // Moves on only after the card has been filled in, so the card shows the reward just unlocked
    // and not the next one. The index is saved at once, so a restart does not offer the same
    // reward again.
    cacheIndexReward += 1;
    SaveGame::Save(kIndexRewardEndGameKey, cacheIndexReward);
    // Only the shared variable goes back to zero. cacheProgress stays at 1, which keeps the card's
    // bar filling up and holds back the skip buttons.
    if (curentProcessRewardInGame) curentProcessRewardInGame->SetValue(0.f);
  }
  const auto entries = goldEntries();
  creditGold(entries);
  if (auto* list = boxRewards.get()) list->setDataSource(entries);
  showOffer();
  startCoroutine(ShowWinSkipsAfter(3.f));
}

engine::Coroutine BoxEndGame::ShowWinSkipsAfter(float seconds) {
  engine::WaitForSeconds wait{seconds};
  co_await wait;
  // With a main reward unlocked the skips wait for its card to be closed.
  if (cacheProgress < 1.f) {
    setActive(btnSkipWin, true);
    UpdateButtonSkipInRemoteConfig();
  }
}

void BoxEndGame::UpdateButtonSkipInRemoteConfig() {
  // btnSkipWin stays visible but takes no more presses; btnSkipWin2 appears beside it.
  setActive(btnSkipWin2, true);
  if (auto* b = buttonOf(btnSkipWin)) b->setInteractable(false);
}

// Takes over when a main reward was unlocked, since ShowWinSkipsAfter() then leaves the skips
// hidden. The call is ignored while the win panel is not showing.
void BoxEndGame::OnCardRewardClosed() {
  if (!isActive(containerWin.get())) return;
  setActive(btnSkipWin, true);
  UpdateButtonSkipInRemoteConfig();
  animateWinningCoins();
}

// Fills the card for the current index, starting from the progress shown last time, then stores
// the new progress for the delayed animation. Listed rewards get the "USE" label and the fallback
// gets "CLAIM"; UseMainReward() later reads that label to choose its path.
void BoxEndGame::ShowCardSkin() {
  auto* config = GameConfig::Instance();
  if (auto* card = elementOf(cardSkinContainer)) card->show();
  const bool skin = config && cacheIndexReward < int(config->rewardEndGame.size());
  setButtonLabel(btnUseWhenUnlocked.get(), skin ? "USE" : "CLAIM");
  const auto item = catalogueItem(GetRewardEndGame().item);
  const std::string icon = item ? item->GetIcon(rewardStateType) : std::string();
  if (auto* i = iconMainReward.get()) i->sprite = icon;
  if (auto* n = nameMainReward.get()) n->setText(item ? item->name() : std::string());

  float before = std::min(cacheProgress, 1.f);
  if (auto* bar = processMainReward.get()) bar->setFillAmount(before);
  // A full bar from last time means that reward was already unlocked, so this round starts empty
  // at 0%.
  if (before >= 1.f) {
    if (auto* i = iconMainReward.get()) i->setFillAmount(0.f);
    if (auto* bar = processMainReward.get()) bar->setFillAmount(0.f);
    if (auto* t = textProcess.get()) t->setText("0%");
  } else if (auto* t = textProcess.get()) {
    t->setText(percentText(before));
  }
  const float now = curentProcessRewardInGame ? curentProcessRewardInGame->Value() : 0.f;
  // From here on cacheProgress holds the new value; the old one survives only in the bar's fill,
  // from which the tween starts.
  cacheProgress = now;
  startCoroutine(TweenProgressAfter(0.25f));
  if (now < 1.f) animateWinningCoins();
  if (auto* b = btnUseWhenUnlocked.get()) b->setInteractable(cacheProgress >= 1.f);
  if (auto* black = iconMainRewardBlack.get()) black->sprite = icon;
  if (auto* i = iconMainReward.get()) {
    // The icon is filled from the bottom over the same sprite in iconMainRewardBlack: at progress
    // 0.4 the lower 40% of the icon is drawn.
    i->imageType = engine::ui::ImageType::Filled;
    i->fillMethod = engine::ui::FillMethod::Vertical;
    i->fillOrigin = engine::ui::FillOrigin::Bottom;
    i->setFillAmount(now);
  }
}

engine::Coroutine BoxEndGame::TweenProgressAfter(float seconds) {
  engine::WaitForSeconds wait{seconds};
  co_await wait;
  // Reads cacheProgress and not the shared variable, which showWon() has already set back to 0
  // after an unlock. The text follows the bar's actual fill on each update, so both reach the end
  // together.
  auto* bar = processMainReward.get();
  if (!bar) co_return;
  engine::Ref<engine::ui::Image> barRef = processMainReward;
  engine::Ref<engine::ui::Text> label = textProcess;
  engine::tween::fillTo(*bar, std::min(cacheProgress, 1.f), 0.5f).onUpdate([barRef, label] {
    auto* b = barRef.get();
    auto* t = label.get();
    if (b && t) t->setText(percentText(b->fillAmount()));
  });
}

void BoxEndGame::animateWinningCoins() {
  // The count-up of the won gold lives beside the win panel; until it is part of the game the
  // counter on the panel shows the new total as soon as the gold is credited.
  (void)winningCoinDisplayer;
}

void BoxEndGame::ProcessDisplayInterstitialAdBeforeShowEndGame() {
  spdlog::debug("ZUM ProcessDisplayInterstitialAdBeforeShowEndGame");
  auto* ads = BoxAds::current();
  if (!ads) return;
  // Both switches are kept for noThankClick(), so that one visit uses the same settings when it
  // opens and when it ends.
  isDisableInterstitalWhenLose = ads->IsDisableInterstitalWhenLose();
  isEnableInterstitalBeforeEndGame = ads->IsEnableInterstitalBeforeEndGame();
  ads->IncreateCountAds();
  // This is one of two places for the interstitial; noThankClick() uses the other when the switch
  // is off. The level passed is the played one less 1: after a win that moved the display to 6,
  // level 5 was played and 4 is passed.
  if (isEnableInterstitalBeforeEndGame && !(isDisableInterstitalWhenLose && lost()) &&
      ads->CheckDisplayInterstitial(playedLevel() - 1)) {
    spdlog::debug("ZUM ProcessDisplayInterstitialAdBeforeShowEndGame ShowInterstitialWithDelay");
    ads->ShowInterstitialAd();
  }
}

void BoxEndGame::closeWhereActive() {
  if (auto* card = elementOf(cardSkinContainer); isActive(card)) card->close();
  for (auto* c : {containerWin.get(), containerLose1.get(), containerLose2.get()})
    if (isActive(c)) c->close();
}

void BoxEndGame::noThankClick() {
  if (leaving_) return;  // one leave per panel: a second tap during the close does nothing
  leaving_ = true;
  // Three or more keys lead to the chest event instead of the next level, and no interstitial is
  // shown on this way out.
  if (curentRealKey && curentRealKey->Value() > 2) {
    closeWhereActive();
    if (openChestEvent) openChestEvent->Raise(true);
    return;
  }
  auto* ads = BoxAds::current();
  // Has to run before the panels close, because lost() would find none of them active afterwards.
  if (ads && !isEnableInterstitalBeforeEndGame && !(isDisableInterstitalWhenLose && lost()) &&
      ads->CheckDisplayInterstitial(playedLevel() - 1))
    ads->ShowInterstitialAd();
  if (_loadSceneEvent) _loadSceneEvent->Raise();
  closeWhereActive();
}

// Nothing changes unless the ad reports SUCCESS, so a failed or cancelled ad leaves the offer
// open. The offer is copied before use and does not depend on later changes to the box.
void BoxEndGame::WatchADSToClaimReward() {
  auto* ads = BoxAds::current();
  if (!ads) return;
  engine::Ref<BoxEndGame> self = ref<BoxEndGame>();
  ads->ShowDefaultRewardAds([self](ShowAdsStatus status) {
    auto* box = self.get();
    if (!box || status != ShowAdsStatus::SUCCESS) return;
    const ItemWithQuantity offer = box->cacheRewardADS;
    std::function<void()> credit;
    if (offer.item) {
      // A common item is credited by the callback handed to the reward event, which holds its own
      // share of the inventory and does not need the box. Other items are credited here and leave
      // the callback empty, so neither kind is paid twice.
      if (IsCommon(*offer.item)) {
        std::shared_ptr<InventoryVariable> inventory = box->inventory;
        credit = [inventory, offer] {
          if (inventory) inventory->ChangeQuantityItem(*offer.item, offer.quantity);
        };
      } else if (box->inventory) {
        box->inventory->ChangeQuantityItem(*offer.item, offer.quantity);
      }
    }
    if (auto* b = buttonOf(box->btnWatch)) b->setInteractable(false);
    if (offer.item) {
      RewardEvent e;
      e.item = offer.item;
      e.quantity = offer.quantity;
      e.pos = designPositionOf(box->iconReward.get());
      e.watchADS = false;
      e.onFinishMove = std::move(credit);
      EventBus::Trigger(e);
    }
    box->noThankClick();
  });
}

void BoxEndGame::WatchToRevive() {
  spdlog::debug("WatchToRevive");
  Analytics::LogEvent("Level_" + std::to_string(playedLevel()) + "_WatchToRevive");
  auto* ads = BoxAds::current();
  if (!ads) return;
  engine::Ref<BoxEndGame> self = ref<BoxEndGame>();
  ads->ShowDefaultRewardAds([self](ShowAdsStatus status) {
    auto* box = self.get();
    if (!box || status != ShowAdsStatus::SUCCESS) return;
    // The revive is announced first, then the offer is closed. This path does not go through
    // noThankClick(), so neither the next level nor the chest is requested.
    if (box->revieEvent) box->revieEvent->Raise(RevieEvent{});
    if (auto* c = box->containerLose1.get()) c->close(true);
  });
}

void BoxEndGame::UseMainReward() {
  const ItemWithQuantity reward = cacheRewardEndGame;
  auto* button = btnUseWhenUnlocked.get();
  if (button) button->setInteractable(false);
  // The label set by ShowCardSkin() decides: "USE" selects the item by its ID, and other text
  // credits the quantity and announces it. The button is disabled first, so one unlock is used
  // once.
  if (buttonLabel(button) == "USE") {
    setButtonLabel(button, "USED");
    if (auto item = catalogueItem(reward.item); item && chooseHero) chooseHero->SetValue(item->ID);
  } else if (reward.item) {
    if (inventory) inventory->ChangeQuantityItem(*reward.item, reward.quantity);
    RewardEvent e;
    e.item = reward.item;
    e.quantity = reward.quantity;
    e.pos = designPositionOf(iconMainReward ? &iconMainReward->gameObject() : nullptr);
    e.watchADS = false;
    EventBus::Trigger(e);
  }
  Analytics::LogEvent("Level_" + std::to_string(playedLevel()) + "_UseMainReward");
}

// Reacts only while the win panel shows and a main reward has been unlocked. The effect plays when
// one of the three variables holds that reward's ID, whichever of them raised the change.
void BoxEndGame::onChoosedHero() {
  const auto& item = cacheRewardEndGame.item;
  if (!item || !isActive(containerWin.get())) return;
  bool equipped = false;
  for (auto* v : {choosedHero.get(), choosedHat.get(), choosedWeapon.get()})
    equipped = equipped || (v && v->Value() == item->ID);
  if (!equipped) return;
  if (auto* t = onUsedTween.get()) {
    t->gameObject().setActive(true);
    t->playForward();
  }
}

}  // namespace Runner::Core::UI
