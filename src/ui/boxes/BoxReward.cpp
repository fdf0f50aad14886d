/*
 * Receives reward events and shows them in one of two ways, chosen by IsCommon. A common item gets
 * a short-lived quantity popup and a particle flight to its counter; the event's onFinishMove runs
 * on arrival, or at once when no flight can start. Other items are copied into cacheEvent and
 * shown on the skin card, and the later steps (WatchADS, gateWaived, useSkin) read the item from
 * there, so showSkinCard has to come first. Operation hands out WatchADS and useSkin by name for
 * buttons set up in content.
 */
#include "ui/boxes/BoxReward.h"

#include <spdlog/spdlog.h>

#include "core/SaveGame.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "fx/ParticleHomissile.h"
#include "messaging/EventBus.h"
#include "ui/boxes/BoxAds.h"
#include "ui/boxes/HomingTargets.h"
#include "ui/boxes/ItemCategories.h"
#include "ui/boxes/ItemWithQuantityUI.h"

namespace Runner::Core::UI {

using OrbitEngine::UI::UIElement;

std::vector<IItemHoming*> BoxReward::homings() {
  auto* e = engine::Engine::current();
  return e ? HomingTargets::of(*e).targets() : std::vector<IItemHoming*>{};
}

void BoxReward::reflect(engine::FieldIO& io) {
  engine::field(io, "rewardEvent", rewardEvent);
  engine::field(io, "popupTemplate", popupTemplate);
  engine::field(io, "flightTemplate", flightTemplate);
  engine::field(io, "customSize", customSize);
  engine::field(io, "containerSkinReward", containerSkinReward);
  engine::field(io, "iconSkinReward", iconSkinReward);
  engine::field(io, "nameSkin", nameSkin);
  engine::field(io, "btnUse", btnUse);
  engine::field(io, "btnSkip", btnSkip);
  engine::field(io, "chooseSkin", chooseSkin);
  engine::field(io, "chooseHat", chooseHat);
  engine::field(io, "chooseWeapon", chooseWeapon);
  engine::field(io, "rewardStateType", rewardStateType);
  engine::field(io, "btnWatchADS", btnWatchADS);
  engine::field(io, "timeCountDownADS", timeCountDownADS);
  engine::field(io, "inventory", inventory);
}

// Listens in two places, the typed bus and the rewardEvent channel when one is set. onDisable has
// to undo both, or a disabled box would go on reacting to rewards.
void BoxReward::onEnable() {
  EventBus::Register<RewardEvent>(this, [this](const RewardEvent& e) { onRewardEvent(e); });
  if (rewardEvent) rewardEvent->AddListener(this, &BoxReward::onRewardEvent);
}

void BoxReward::onDisable() {
  EventBus::Unregister<RewardEvent>(this);
  if (rewardEvent) rewardEvent->RemoveListener(this, &BoxReward::onRewardEvent);
}

// The returned action holds a Ref, not a plain pointer, so calling it after the box is gone does
// nothing. An unknown name gives an empty function, which ButtonCalls::resolve takes as "not
// offered here" and searches on.
std::function<void()> BoxReward::Operation(std::string_view name) {
  engine::Ref<BoxReward> self = ref<BoxReward>();
  auto bind = [self](void (BoxReward::*op)()) -> std::function<void()> {
    return [self, op] {
      if (auto* b = self.get()) (b->*op)();
    };
  };
  if (name == "WatchADS") return bind(&BoxReward::WatchADS);
  if (name == "useSkin") return bind(&BoxReward::useSkin);
  return {};
}

void BoxReward::setLabel(engine::ui::Button* button, const std::string& text) {
  if (!button) return;
  if (auto* t = button->gameObject().getComponentInChildren<engine::ui::Text>(true))
    t->setText(text);
}

void BoxReward::setLabel(UIElement* element, const std::string& text) {
  if (!element) return;
  if (auto* t = element->gameObject().getComponentInChildren<engine::ui::Text>(true))
    t->setText(text);
}

// Looks at the object's own switch, not its parents', so a button counts as shown even while the
// card around it is hidden.
bool BoxReward::shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }

void BoxReward::onRewardEvent(const RewardEvent& e) {
  if (!e.item) {
    spdlog::warn("ZUM BoxReward: a reward without an item is ignored");
    return;
  }
  setLabel(btnSkip.get(), "No thanks!");
  if (!IsCommon(*e.item)) {
    showSkinCard(e);
    return;
  }
  popQuantity(e);
  flyToCounter(e);
}

void BoxReward::showSkinCard(const RewardEvent& e) {
  cacheEvent = e;
  setLabel(btnUse.get(), "USE");
  if (auto* b = btnUse.get()) b->setInteractable(true);
  if (auto* c = containerSkinReward.get()) c->show();
  if (auto* i = iconSkinReward.get()) i->sprite = e.item->GetIcon(rewardStateType);
  if (auto* n = nameSkin.get()) n->setText(e.item->Name());

  if (auto* s = btnSkip.get()) s->close(true);
  auto* watch = btnWatchADS.get();
  if (watch) watch->gameObject().setActive(e.watchADS);
  // Load gives false until the flag is saved further down, so this is false for the first card
  // ever shown and true on later ones. On that first card canWatch is therefore false even with an
  // ad ready, the skip timer isn't started, and a card that asks for an ad goes through
  // gateWaived.
  const bool first = SaveGame::Load(kFirstClaimRewardKey, false);
  auto* ads = BoxAds::current();
  const bool canWatch = first && ads && ads->IsRewardAdsReady("Default");
  if (watch) watch->setInteractable(canWatch);
  stopAllCoroutines();  // one card at a time: a skip still pending belongs to the last one
  if (first)
    startCoroutine(ShowSkipLater());
  else
    SaveGame::Save(kFirstClaimRewardKey, true);
  setLabel(watch, canWatch ? "Get it!" : "Loading ADS");
  // Has to come before setSkipLabelByUse, which picks the label from whether USE is shown. With
  // watchADS true and no ad ready, USE is hidden here and the label becomes "Lose it!"; gateWaived
  // then shows USE and the label returns to "No thanks!".
  if (auto* b = btnUse.get()) b->gameObject().setActive(!e.watchADS);
  if (auto* t = timeCountDownADS.get()) t->gameObject().setActive(false);
  setSkipLabelByUse();
  // The player's first skin, or no ad ready: the gate is waived.
  if (shown(watch) && !canWatch) gateWaived();
}

engine::Coroutine BoxReward::ShowSkipLater() {
  engine::WaitForSeconds wait{2.f};
  co_await wait;
  if (auto* s = btnSkip.get()) s->show();
}

void BoxReward::setSkipLabelByUse() {
  setLabel(btnSkip.get(), shown(btnUse.get()) ? "No thanks!" : "Lose it!");
}

void BoxReward::gateWaived() {
  if (inventory && cacheEvent.item) inventory->ChangeQuantityItem(*cacheEvent.item, 1);
  if (auto* b = btnUse.get()) b->gameObject().setActive(true);
  setSkipLabelByUse();
  if (auto* w = btnWatchADS.get()) w->gameObject().setActive(false);
}

void BoxReward::WatchADS() {
  auto* ads = BoxAds::current();
  if (!ads || !ads->IsRewardAdsReady("Default")) return;
  engine::Ref<BoxReward> self = ref<BoxReward>();
  // The ad ends later, when the box may be gone, so the callback goes through a Ref. Any status
  // but SUCCESS leaves the card as it was, with nothing granted and the ad button still in place.
  ads->ShowDefaultRewardAds([self](ShowAdsStatus status) {
    auto* box = self.get();
    if (!box || status != ShowAdsStatus::SUCCESS) return;
    if (box->inventory && box->cacheEvent.item)
      box->inventory->ChangeQuantityItem(*box->cacheEvent.item, 1);
    if (auto* b = box->btnUse.get()) b->gameObject().setActive(true);
    box->setSkipLabelByUse();
    if (auto* w = box->btnWatchADS.get()) w->gameObject().setActive(false);
    if (auto* t = box->timeCountDownADS.get()) t->gameObject().setActive(false);
  });
}

void BoxReward::useSkin() {
  const auto& item = cacheEvent.item;
  if (item) {
    const std::string category = CategoryId(*item);
    // Each category writes to its own variable. An item of another category equips nothing, yet
    // the card still closes.
    if (category == kCategoryCharacter && chooseSkin) chooseSkin->SetValue(item->ID);
    if (category == kCategoryHat && chooseHat) chooseHat->SetValue(item->ID);
    if (category == kCategoryWeapon && chooseWeapon) chooseWeapon->SetValue(item->ID);
  }
  setLabel(btnUse.get(), "USED");
  if (auto* b = btnUse.get()) b->setInteractable(false);
  if (auto* c = containerSkinReward.get()) c->close();
}

void BoxReward::popQuantity(const RewardEvent& e) {
  if (!popupTemplate) return;
  auto& obj = engine::instantiate(*popupTemplate, &transform());
  if (auto* view = obj.getComponent<ItemWithQuantityUI>())
    view->setData(std::make_shared<ItemWithQuantity>(ItemWithQuantity{e.item, e.quantity}));
  obj.setActive(true);
  // A UI popup takes the position in design units; any other object takes the same two numbers as
  // its position, with z at 0.
  if (auto* rect = obj.getComponent<engine::ui::RectTransform>())
    rect->setDesignPosition(e.pos);
  else
    obj.transform().setPosition(glm::vec3(e.pos, 0.f));
  engine::Engine::get().destroy(obj, 1.5f);
}

void BoxReward::flyToCounter(const RewardEvent& e) {
  IItemHoming* target = HomingTargets::of(engine::Engine::get()).findFor(e.item.get());
  // An item without a counter is a normal case and stays silent, while a counter without a flight
  // template is logged. Both run onFinishMove at once, so a sender that waits for it isn't left
  // hanging.
  if (!target || !flightTemplate) {
    if (target) spdlog::warn("ZUM BoxReward on \"{}\": no flight template", name());
    if (e.onFinishMove) e.onFinishMove();
    return;
  }
  auto& obj = engine::instantiate(*flightTemplate, &transform());
  obj.setActive(false);  // set up before anything plays
  if (auto* rect = obj.getComponent<engine::ui::RectTransform>())
    rect->setDesignPosition(e.pos);
  else
    obj.transform().setLocalPosition(glm::vec3(e.pos, 0.f));
  obj.transform().setLocalScale(glm::vec3(100.f));
  auto* homing = obj.getComponent<ParticleHomissile>();
  auto* particles = obj.getComponent<engine::ParticleSystem>();
  if (!homing || !particles) {
    spdlog::warn("ZUM BoxReward on \"{}\": the flight template has no homing particles", name());
    engine::Engine::get().destroyImmediate(obj);
    if (e.onFinishMove) e.onFinishMove();
    return;
  }
  if (auto* t = target->TargetTransfrom()) homing->Target = t->gameObject().transformRef();
  particles->texture = e.item->Icon();
  particles->bursts = {engine::ParticleBurst{0.f, 5, 1, 0.01f}};
  particles->startSize = engine::FloatRange(customSize.x, customSize.y);
  engine::Ref<engine::GameObject> flight = obj.ref();
  // Copies the finish action and a Ref to the flight, since the event may be gone when the
  // particles land. The action runs first, then the flight object is destroyed if it still exists.
  homing->onCompleteHome = [finish = e.onFinishMove, flight] {
    if (finish) finish();
    if (auto* g = flight.get()) engine::Engine::get().destroy(*g);
  };
  obj.setActive(true);
}

}  // namespace Runner::Core::UI
