/*
 * Runs the chest room around two counters, chests opened and refills taken. The open event resets
 * both in UpdateView and shows the container. ConsumeKey then spends a key per chest, and at
 * MAX_OPEN_BOX it offers the ad button, whose reward refills the keys and starts a new round
 * through ResetBox. Leaving closes the container and raises the scene event. Keys live in shared
 * variables, so the end of a level must bank them before the room spends them.
 */
#include "ui/boxes/BoxChest.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "core/DatabaseItem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "flow/HudManager.h"
#include "ui/boxes/BoxAds.h"
#include "ui/boxes/BoxChestSetting.h"
#include "ui/boxes/CharacterModelPreview.h"
#include "ui/boxes/ItemCategories.h"

namespace Runner::Core::UI {

namespace {
void setActive(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* g = obj.get()) g->setActive(on);
}
// A missing object or an index past its last child is skipped, so a chest or key without that
// child causes no error.
void setChildActive(const engine::Ref<engine::GameObject>& obj, int index, bool on) {
  auto* g = obj.get();
  if (!g) return;
  const auto& children = g->transform().children();
  if (index >= 0 && size_t(index) < children.size()) children[size_t(index)]->setActive(on);
}
}  // namespace

void BoxChest::reflect(engine::FieldIO& io) {
  engine::field(io, "numberBoxOpend", numberBoxOpend);
  engine::field(io, "numberAdWatched", numberAdWatched);
  engine::field(io, "TextNoThanks", TextNoThanks);
  engine::field(io, "listKey", listKey);
  engine::field(io, "CharacterParent", CharacterParent);
  engine::field(io, "listItemChest", listItemChest);
  engine::field(io, "BtnWatchAds", BtnWatchAds);
  engine::field(io, "LockClick", LockClick);
  engine::field(io, "_loadSceneEvent", _loadSceneEvent);
  engine::field(io, "_endGameEvent", _endGameEvent);
  engine::field(io, "currentRealKey", currentRealKey);
  engine::field(io, "currentFakeKey", currentFakeKey);
  engine::field(io, "openChestEvent", openChestEvent);
  engine::field(io, "container", container);
  engine::field(io, "bestPriceInChest", bestPriceInChest);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "choosedWeapon", choosedWeapon);
  engine::field(io, "choosedHat", choosedHat);
  engine::field(io, "anim", anim);
  engine::field(io, "model", model);
  engine::field(io, "MAX_OPEN_BOX", MAX_OPEN_BOX);
  engine::field(io, "MAX_WATCH_AD", MAX_WATCH_AD);
  engine::field(io, "currentDisplayLevel", currentDisplayLevel);
}

void BoxChest::start() {
  spdlog::debug("ZUM Box chest start");
  if (auto* m = previewModel()) m->SetAllowLoadFromCache(true);
}

// Both listeners exist just while the component is enabled: a level that ends while it is disabled
// banks no keys.
void BoxChest::onEnable() {
  if (_endGameEvent) _endGameEvent->AddListener(this, &BoxChest::OnLevelEnded);
  if (openChestEvent) openChestEvent->AddListener(this, &BoxChest::UpdateView);
}

void BoxChest::onDisable() {
  if (_endGameEvent) _endGameEvent->RemoveListener(this, &BoxChest::OnLevelEnded);
  if (openChestEvent) openChestEvent->RemoveListener(this, &BoxChest::UpdateView);
}

std::function<void()> BoxChest::Operation(std::string_view name) {
  // The returned function holds a Ref and resolves it at each click, so a button that outlives the
  // room does nothing. An unknown name gives an empty function, which the caller must test before
  // calling.
  engine::Ref<BoxChest> self = ref<BoxChest>();
  auto bind = [self](void (BoxChest::*op)()) -> std::function<void()> {
    return [self, op] {
      if (auto* b = self.get()) (b->*op)();
    };
  };
  if (name == "OnWatchAdsClick") return bind(&BoxChest::OnWatchAdsClick);
  if (name == "OnNoThankClick") return bind(&BoxChest::OnNoThankClick);
  return {};
}

// Uses the assigned model, or else looks for the preview below this object and keeps what it
// finds. It returns null when there is none, and the next call searches again.
CharacterModel* BoxChest::previewModel() {
  if (!model)
    if (auto* preview = gameObject().getComponentInChildren<CharacterModelPreview>(true))
      if (auto* m = preview->Model()) model = m->ref<CharacterModel>();
  return model.get();
}

void BoxChest::SaveKey() {
  if (!currentRealKey || !currentFakeKey) return;
  // With 2 keys banked and 2 picked up the result is 3 and the surplus is lost. Zeroing the
  // picked-up count afterwards keeps a second call from adding the same keys twice.
  const int banked = std::clamp(currentRealKey->Value() + currentFakeKey->Value(), 0, 3);
  currentRealKey->SetValue(banked);
  currentFakeKey->SetValue(0);
}

void BoxChest::OnLevelEnded(const EndGameEvent& e) {
  levelWon_ = e.state == 1;
  SaveKey();
}

// After a win on level 7 the display already reads 8, so this gives 7; after a loss it still reads
// 7 and is returned as it is.
int BoxChest::playedLevel() const {
  const int displayed = currentDisplayLevel ? currentDisplayLevel->Value() : 0;
  return displayed - (levelWon_ ? 1 : 0);
}

void BoxChest::UpdateView() {
  spdlog::debug("ZUM BOX CHEST INIT");
  setActive(BtnWatchAds, false);
  for (auto& chest : listItemChest) {
    setChildActive(chest, 1, true);
    setChildActive(chest, 2, false);
  }
  for (auto& key : listKey) setChildActive(key, 0, false);
  LoadModel3D();
  numberBoxOpend = 0;
  numberAdWatched = 0;
  // Without this, OnNoThankClick would ignore the button on every visit after the first.
  leaving_ = false;
  if (auto* c = container.get()) c->show();
  if (HudManager::HasInstance()) HudManager::Instance()->Close();
}

// Dresses the preview in the player's chosen hero, hat and weapon, then replaces the one slot that
// matches the prize's category. A hat prize is thus shown on the player's own hero with his own
// weapon.
void BoxChest::LoadModel3D() {
  auto* setting = BoxChestSetting::Instance();
  // GetBestPrice can clear the given marks once all the special prizes are used up, so opening the
  // room may begin a new round of them.
  auto* best = setting ? setting->GetBestPrice() : nullptr;
  if (!best || !best->item) return;
  if (bestPriceInChest) bestPriceInChest->SetValue(best->item->ID);
  auto* db = OrbitEngine::Core::DatabaseItem::Instance();
  auto find = [db](const std::shared_ptr<StringVariable>& v) {
    return db && v ? db->Find(v->Value()) : nullptr;
  };
  auto body = find(choosedHero), hat = find(choosedHat), weapon = find(choosedWeapon);
  // The database's entry for the ID is used when there is a database; the configured item stands
  // in only when there is none.
  const auto prize = db ? db->Find(best->item->ID) : best->item;
  const std::string category = CategoryId(*best->item);
  if (category == kCategoryCharacter) body = prize;
  if (category == kCategoryHat) hat = prize;
  if (category == kCategoryWeapon) weapon = prize;
  auto* m = previewModel();
  if (!m) return;
  m->SetInfoCrafts(body, hat, weapon);
  auto* animator = m->gameObject().getComponent<engine::animation::Animator>();
  if (!animator) animator = &m->gameObject().addComponent<engine::animation::Animator>();
  const int attack = engine::Engine::get().random().range(1, 5);
  animator->setTrigger("Attack" + std::to_string(attack));
}

bool BoxChest::IsValid() const {
  if (numberBoxOpend >= 0 && numberAdWatched >= 0) return true;
  spdlog::error("ZUM open chest BoxChest invalid maxOpenBox:{} maxOpenAds:{}", numberBoxOpend,
                numberAdWatched);
  return false;
}

// The caller must make sure a key is left, since the count is lowered without a floor.
void BoxChest::ConsumeKey() {
  if (currentRealKey) currentRealKey->SetValue(currentRealKey->Value() - 1);
  // Read before the increment below, so the first chest marks listKey[0].
  if (numberBoxOpend >= 0 && size_t(numberBoxOpend) < listKey.size())
    setChildActive(listKey[size_t(numberBoxOpend)], 0, true);
  numberBoxOpend += 1;
  setActive(LockClick, true);
  // With the defaults the button appears at the third chest while 0 or 1 refills have been taken.
  // After the second refill it stays hidden, which limits a visit to three rounds of three chests.
  if (IsValid() && numberAdWatched < MAX_WATCH_AD && numberBoxOpend == MAX_OPEN_BOX)
    setActive(BtnWatchAds, true);
}

// Starts the next round: the key marks and the chest count are cleared, but the refill count and
// the chests' open look are kept.
void BoxChest::ResetBox() {
  if (numberAdWatched >= MAX_WATCH_AD) setActive(BtnWatchAds, false);
  for (auto& key : listKey) setChildActive(key, 0, false);
  numberBoxOpend = 0;
}

void BoxChest::OnWatchAdsClick() {
  auto* ads = BoxAds::current();
  if (!ads) return;
  engine::Ref<BoxChest> self = ref<BoxChest>();
  // The answer may come after the room is gone, hence the Ref. A skipped or timed-out ad changes
  // nothing, so the button stays for another try.
  ads->ShowDefaultRewardAds([self](ShowAdsStatus status) {
    auto* room = self.get();
    if (!room || status != ShowAdsStatus::SUCCESS) return;
    // Must be raised before ResetBox, which compares it with MAX_WATCH_AD.
    room->numberAdWatched += 1;
    if (room->currentRealKey) room->currentRealKey->SetValue(3);
    setActive(room->BtnWatchAds, false);
    room->ResetBox();
  });
}

void BoxChest::OnNoThankClick() {
  if (leaving_) return;  // one leave per visit: a second tap during the close does nothing
  leaving_ = true;
  auto* ads = BoxAds::current();
  // The ad layer is given one less than the level played: a win on level 7 leaves 8 displayed,
  // playedLevel gives 7, and 6 is passed.
  if (ads && ads->CheckDisplayInterstitial(playedLevel() - 1)) ads->ShowInterstitialAd();
  if (auto* c = container.get()) c->close();
  if (_loadSceneEvent) _loadSceneEvent->Raise();
}

}  // namespace Runner::Core::UI
