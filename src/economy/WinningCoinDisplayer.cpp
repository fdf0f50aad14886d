/*
 * Plays the won-gold animation on one timeline. onEnable puts the old total on the counter, and
 * AnimateWinningCoins starts a coroutine that waits 1.5 s, then launches the count and the coin
 * flights together and finally the pulses. Measured from the start, the first coin lands at 2.25
 * s, which is also when the count begins and the first pulse plays; the count ends at 3.25 s. Both
 * gold totals come from GameMaster and read as 0 when it is absent.
 */
#include "economy/WinningCoinDisplayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/scene/SceneTweens.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameMaster.h"

namespace {
constexpr float kStartDelay = 1.5f;
constexpr float kCountDelay = 0.75f, kCountDuration = 1.f;
constexpr float kCoinFlight = 0.75f, kCoinStagger = 0.1f;
constexpr int kPulses = 5;
constexpr float kPulseGap = 0.2f;

// Null in gives null out, so lookups can be chained and a missing level of the hierarchy simply
// ends in null.
engine::GameObject* childOf(engine::GameObject* obj, size_t i) {
  if (!obj || i >= obj->transform().childCount()) return nullptr;
  return &obj->transform().child(i).gameObject();
}
}  // namespace

void WinningCoinDisplayer::reflect(engine::FieldIO& io) {
  engine::field(io, "goldText", goldText);
  engine::field(io, "goldImageTweenPlayer", goldImageTweenPlayer);
  engine::field(io, "floatingCoins", floatingCoins);
  engine::field(io, "itemRewardContainer", itemRewardContainer);
}

int WinningCoinDisplayer::originGold() {
  auto* gm = GameMaster::Instance();
  return gm ? gm->OriginGoldBeforeWinning() : 0;
}

int WinningCoinDisplayer::ownedGold() {
  auto* gm = GameMaster::Instance();
  if (!gm || !gm->inventoryVariable) return 0;
  // The first "dollar" slot decides; further slots with that ID would not be added up.
  for (const auto& slot : gm->inventoryVariable->Value().slots)
    if (slot.itemID == "dollar") return slot.quantity;
  return 0;
}

// The total from before the win is shown at once, so the counter does not display the new total
// ahead of the animation.
void WinningCoinDisplayer::onEnable() {
  if (auto* t = goldText.get()) t->setText(std::to_string(originGold()));
}

void WinningCoinDisplayer::AnimateWinningCoins() {
  if (!gameObject().activeInHierarchy()) return;
  startCoroutine(DoAnimateWinningCoins());
}

void WinningCoinDisplayer::findRewardParts() {
  // The indices follow the child order of the reward entry in content; reordering those children
  // makes the lookup miss or pick the wrong object.
  auto* holder = childOf(childOf(itemRewardContainer.get(), 1), 1);
  if (auto* text = childOf(holder, 0))
    if (auto* t = text->getComponent<engine::ui::Text>())
      earnedCoinAmountText = t->ref<engine::ui::Text>();
  if (auto* icon = childOf(holder, 1)) earnedCoinIcon = icon->ref();
}

void WinningCoinDisplayer::flyCoins() {
  auto* from = earnedCoinIcon.get();
  auto* pulse = goldImageTweenPlayer.get();
  auto* fromRect = from ? from->getComponent<engine::ui::RectTransform>() : nullptr;
  auto* toRect = pulse ? pulse->getComponent<engine::ui::RectTransform>() : nullptr;
  // Both ends of the flight are needed. Without them no coin appears, but the count and the pulses
  // still run.
  if (!fromRect || !toRect) return;
  const glm::vec2 start = fromRect->designPivot(), end = toRect->designPivot();
  for (size_t i = 0; i < floatingCoins.size(); ++i) {
    auto* coin = floatingCoins[i].get();
    auto* rect = coin ? coin->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) continue;
    // The coin is placed before it is shown, otherwise it would appear where its last flight
    // ended.
    rect->setDesignPosition(start);
    coin->setActive(true);
    auto coinRef = coin->ref();
    // Coin i leaves 0.1 s after the one before it: coin 3 starts at 0.3 s and lands at 1.05 s,
    // waiting visibly at the start point until then.
    engine::tween::valueTo(
        *coin, [rect] { return rect->designPivot(); },
        [rect](glm::vec2 p) { rect->setDesignPosition(p); }, end, kCoinFlight)
        .setDelay(kCoinStagger * float(i))
        .onComplete([coinRef] {
          // The coin is looked up through its reference, as it may be gone by the time the flight
          // ends.
          if (auto* c = coinRef.get()) c->setActive(false);
        });
  }
}

engine::Coroutine WinningCoinDisplayer::DoAnimateWinningCoins() {
  co_await engine::WaitForSeconds{kStartDelay};
  // The setter works on a copy of the reference, so it does not need this component when it runs.
  auto label = goldText;
  engine::tween::valueTo(
      *this, [] { return originGold(); },
      [label](int v) {
        if (auto* t = label.get()) t->setText(std::to_string(v));
      },
      ownedGold(), kCountDuration)
      .setDelay(kCountDelay);
  findRewardParts();
  flyCoins();
  // Waits for the first coin only; later coins land while the icon is already pulsing.
  co_await engine::WaitForSeconds{kCoinFlight};
  for (int i = 0; i < kPulses; ++i) {
    if (auto* p = goldImageTweenPlayer.get()) {
      // Each pulse restarts from the beginning, even if the previous one has not finished within
      // the 0.2 s gap.
      p->setNormalizedTime(0.f);
      p->playForward();
    }
    if (i + 1 < kPulses) co_await engine::WaitForSeconds{kPulseGap};
  }
}
