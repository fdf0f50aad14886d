#include "player/CharacterModel.h"

#include <spdlog/spdlog.h>

#include "core/DatabaseItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render_scene/MeshRenderer.h"
#include "player/PlayerIngameWardrobe.h"

using Runner::Core::BaseItem;

void CharacterModel::reflect(engine::FieldIO& io) {
  engine::field(io, "HatDefault", HatDefault);
  engine::field(io, "WeaponDefault", WeaponDefault);
  engine::field(io, "DefaultTexture", DefaultTexture);
  engine::field(io, "craftHats", craftHats);
  engine::field(io, "craftWeapons", craftWeapons);
  engine::field(io, "craftBody", craftBody);
  engine::field(io, "bodyRenderer", bodyRenderer);
  engine::field(io, "isAllowLoadFromCache", isAllowLoadFromCache);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "choosedWeapon", choosedWeapon);
  engine::field(io, "choosedHat", choosedHat);
}

void CharacterModel::start() {
  // The running hero's wardrobe dresses it; only a preview dresses itself.
  if (getComponent<PlayerIngameWardrobe>() || !dressesItself()) return;
  hideAllParts();
  setBodyTexture(DefaultTexture);
  if (auto* h = HatDefault.get()) h->setActive(true);
  if (auto* w = WeaponDefault.get()) w->setActive(true);
  currentWeapon_ = WeaponDefault;
  SetInfoCraftsFromChoosed();
  spdlog::debug("ZUM SetInfoCrafts start {} {} {}", bodyRenderer ? bodyRenderer->name() : "none",
                HatDefault ? HatDefault->name() : "none",
                WeaponDefault ? WeaponDefault->name() : "none");
  if (isAllowLoadFromCache) SetInfoCraftsFromCache();
}

engine::Transform* CharacterModel::currentWeapon() const {
  auto* g = currentWeapon_.get();
  return g ? &g->transform() : nullptr;
}

engine::render::Material* CharacterModel::MatCacheMat() const {
  auto* r = bodyRenderer.get();
  return r ? &r->material() : nullptr;
}

void CharacterModel::setBodyTexture(const std::string& texture) {
  bodyTexture_ = texture;
  if (auto* r = bodyRenderer.get(); r && r->texture != texture) r->setTexture(texture);
}

void CharacterModel::hideAllParts() {
  for (auto* list : {&craftHats, &craftWeapons})
    for (auto& p : *list)
      if (auto* o = p.craftPart.get()) o->setActive(false);
  if (auto* h = HatDefault.get()) h->setActive(false);
  if (auto* w = WeaponDefault.get()) w->setActive(false);
}

const CharacterModel::ModelCraft* CharacterModel::partFor(const std::vector<ModelCraft>& parts,
                                                          const BaseItem* item) const {
  if (!item) return nullptr;
  for (auto& p : parts)
    if (p.ID.get() == item && p.craftPart) return &p;
  return nullptr;
}

void CharacterModel::SetInfoCrafts(const std::shared_ptr<BaseItem>& body,
                                   const std::shared_ptr<BaseItem>& hat,
                                   const std::shared_ptr<BaseItem>& weapon) {
  std::string texture = DefaultTexture;
  for (auto& b : craftBody)
    if (body && b.ID.get() == body.get()) {
      texture = b.craftTexture;
      break;
    }
  setBodyTexture(texture);
  hideAllParts();
  if (const auto* h = partFor(craftHats, hat.get())) {
    h->craftPart->setActive(true);
    cacheHat = *h;
  } else if (auto* d = HatDefault.get()) {
    d->setActive(true);
  }
  if (const auto* w = partFor(craftWeapons, weapon.get())) {
    w->craftPart->setActive(true);
    cacheWeapon = *w;
    currentWeapon_ = w->craftPart;
  } else {
    if (auto* d = WeaponDefault.get()) d->setActive(true);
    currentWeapon_ = WeaponDefault;
  }
}

void CharacterModel::SetInfoCrafts(const std::string& body, const std::string& hat,
                                   const std::string& weapon) {
  auto* db = OrbitEngine::Core::DatabaseItem::Instance();
  if (!db) return;
  SetInfoCrafts(db->Find(body), db->Find(hat), db->Find(weapon));
}

void CharacterModel::SetInfoCraftsFromChoosed() {
  const ModelCraft hat = cacheHat, weapon = cacheWeapon;
  SetInfoCrafts(choosedHero ? choosedHero->Value() : std::string(),
                choosedHat ? choosedHat->Value() : std::string(),
                choosedWeapon ? choosedWeapon->Value() : std::string());
  cacheHat = hat;
  cacheWeapon = weapon;
}

void CharacterModel::SetInfoCraftsFromCache() {
  for (auto* list : {&craftHats, &craftWeapons})
    for (auto& p : *list)
      if (auto* o = p.craftPart.get()) o->setActive(false);
  if (auto* h = HatDefault.get()) h->setActive(false);
  if (auto* w = WeaponDefault.get()) w->setActive(false);
  if (const auto* h = partFor(craftHats, cacheHat.ID.get()))
    h->craftPart->setActive(true);
  else if (auto* d = HatDefault.get())
    d->setActive(true);
  if (const auto* w = partFor(craftWeapons, cacheWeapon.ID.get())) {
    w->craftPart->setActive(true);
    currentWeapon_ = w->craftPart;
  } else {
    if (auto* d = WeaponDefault.get()) d->setActive(true);
    currentWeapon_ = WeaponDefault;
  }
}

void CharacterModel::SetCache(const std::string& texture, const ModelCraft& hat,
                              const ModelCraft& weapon) {
  setBodyTexture(texture);
  cacheHat = hat;
  cacheWeapon = weapon;
}
