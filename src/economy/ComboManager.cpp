/*
 * Shows one combo message at a time from pools of reusable objects. A combo arrives through
 * comboEvent, listened to only while the component is enabled, and ends in ShowComboProcess, which
 * hides the old message, takes an object from GetObject, starts its entrance and a timed hide,
 * then plays the sound. cacheLastObject ties these together: it names the message on screen and is
 * reset when that message is hidden.
 */
#include "economy/ComboManager.h"

#include "audio/SoundManager.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "ui/framework/ImageSpritePicker.h"

namespace {
constexpr float kShownSeconds = 1.f;
constexpr int kPrewarmShows = 3;

void playFromStart(engine::GameObject& obj) {
  if (auto* p = obj.getComponent<engine::tween::TweenPlayer>()) {
    p->setNormalizedTime(0.f);
    p->playForward();
  }
}
}  // namespace

void ComboManager::reflect(engine::FieldIO& io) {
  engine::field(io, "comboEvent", comboEvent);
  engine::field(io, "tripleKill", tripleKill);
  engine::field(io, "doubleKill", doubleKill);
  engine::field(io, "normalCombo", normalCombo);
}

// The loop walks the enum values from 0 up, so TRIPLE_KILL has to stay the highest value and there
// can be no gaps below it.
void ComboManager::awake() {
  // Fills every pool before play.
  for (int c = 0; c <= int(ComboEnum::TRIPLE_KILL); ++c)
    for (int i = 0; i < kPrewarmShows; ++i) ShowComboProcess(ComboEnum(c), true);
  // The warm-up went through the normal show path, so its last pending hide and its visible
  // message are cleared here.
  stopAllCoroutines();
  if (auto* last = cacheLastObject.get()) last->setActive(false);
  cacheLastObject.reset();
}

void ComboManager::onEnable() {
  if (comboEvent) comboEvent->AddListener(this, &ComboManager::ShowCombo);
}

void ComboManager::onDisable() {
  if (comboEvent) comboEvent->RemoveListener(this, &ComboManager::ShowCombo);
}

void ComboManager::ShowCombo(ComboEnum combo) { ShowComboProcess(combo, false); }

// Hands out pointers to the members, so what GetObject adds or records through them stays in this
// manager.
ComboManager::Pool ComboManager::poolOf(ComboEnum combo) {
  switch (combo) {
    case ComboEnum::DOUBLE_KILL:
      return {&doubleKillList, &doubleKill, &doubleRest_};
    case ComboEnum::TRIPLE_KILL:
      return {&tripleKillList, &tripleKill, &tripleRest_};
    default:
      return {&normalComboList, &normalCombo, &normalRest_};
  }
}

engine::GameObject* ComboManager::GetObject(ComboEnum combo) {
  Pool pool = poolOf(combo);
  engine::GameObject* found = nullptr;
  // Skips references whose object is gone and objects that are still active.
  for (auto& r : *pool.list)
    if (auto* o = r.get(); o && !o->activeSelf()) {
      found = o;
      break;
    }
  if (!found) {
    // Without a template nothing is shown; ShowComboProcess has by then already hidden the
    // previous message.
    if (!*pool.tpl) return nullptr;
    found = &engine::instantiate(**pool.tpl, &transform());
    *pool.restPosition = found->transform().localPosition();
    // Left inactive like a reused copy; ShowComboProcess activates either kind.
    found->setActive(false);
    pool.list->push_back(found->ref());
  }
  // A reused copy may have moved since it was made, so it starts again from the position recorded
  // at creation.
  found->transform().setLocalPosition(*pool.restPosition);
  return found;
}

void ComboManager::playEntrance(engine::GameObject& message, ComboEnum combo) {
  auto& t = message.transform();
  auto playChild = [&](int first, int count) {
    const int chosen = engine::Engine::get().random().range(first, first + count);
    // The other entrances rest at their end, so one shown before does not resume half-way.
    for (size_t i = 0; i < t.childCount(); ++i) {
      auto* p = t.child(i).gameObject().getComponent<engine::tween::TweenPlayer>();
      if (!p || int(i) == chosen) continue;
      p->stop();
      p->sample(1.f);
    }
    // With too few children in the template, the message appears without an entrance.
    if (size_t(chosen) < t.childCount()) playFromStart(t.child(size_t(chosen)).gameObject());
  };
  // The combo value is used as the frame number, so the picker's frames must follow the enum
  // order.
  auto pickWord = [&] {
    if (auto* picker = message.getComponent<OrbitEngine::UI::ImageSpritePicker>())
      picker->setFrameIndex(int(combo));
  };
  switch (combo) {
    case ComboEnum::COOL:
    case ComboEnum::GREAT:
      playChild(3, 2);
      pickWord();
      break;
    case ComboEnum::DOUBLE_KILL:
    case ComboEnum::TRIPLE_KILL:
      playFromStart(message);
      break;
    case ComboEnum::EXCELLENT:
    case ComboEnum::PERFECT:
      playChild(0, 3);
      pickWord();
      break;
  }
}

void ComboManager::ShowComboProcess(ComboEnum combo, bool ignoreSound) {
  // The old message goes first so that its object is free when GetObject looks for an inactive
  // one.
  if (auto* last = cacheLastObject.get()) {
    stopAllCoroutines();  // the pending hide of the message being replaced
    last->setActive(false);
    cacheLastObject.reset();
  }
  auto* message = GetObject(combo);
  if (!message) return;
  cacheLastObject = message->ref();
  message->setActive(true);
  playEntrance(*message, combo);
  startCoroutine(DelayDestroy(kShownSeconds, message->ref()));
  if (ignoreSound) return;
  auto* sound = SoundManager::instance();
  if (!sound) return;
  switch (combo) {
    case ComboEnum::COOL:
      sound->PlayEffectCool();
      break;
    case ComboEnum::GREAT:
      sound->PlayEffectGreat();
      break;
    case ComboEnum::EXCELLENT:
      sound->PlayEffectExellent();
      break;
    case ComboEnum::PERFECT:
      sound->PlayEffectPerfect();
      break;
    case ComboEnum::DOUBLE_KILL:
      sound->PlayEffectDoubleKill();
      break;
    case ComboEnum::TRIPLE_KILL:
      sound->PlayEffectTripleKill();
      break;
  }
}

engine::Coroutine ComboManager::DelayDestroy(float delay, engine::Ref<engine::GameObject> message) {
  co_await engine::WaitForSeconds{delay};
  auto* last = cacheLastObject.get();
  // Leaves a newer message alone if another object has taken over the screen. It cannot tell two
  // shows of the same object apart; for that, ShowComboProcess stops the older timer before the
  // object is reused.
  if (!last || last != message.get()) co_return;
  last->setActive(false);
  cacheLastObject.reset();
}
