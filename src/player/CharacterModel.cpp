/*
 * Dresses a character by setting a body texture and switching hat and weapon parts on and off. Ids
 * are looked up in the item database, and dress matches the resulting items against the craft
 * lists, using the defaults where nothing matches. On start a model that dresses itself takes the
 * chosen ids first and may then put on the cached hat and weapon. The cached indexes and the
 * current weapon are shared by these paths.
 */
#include "player/CharacterModel.h"

#include <spdlog/spdlog.h>

#include "core/DatabaseItem.h"
#include "engine/core/GameObject.h"
#include "engine/render_scene/MeshRenderer.h"

namespace {
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (auto* o = g.get()) o->setActive(on);
}
// The position of the part worn for this item; -1 when none.
int partOf(const std::vector<CharacterModel::CraftPart>& parts,
           const Runner::Core::BaseItem* item) {
  // Items match by identity, not by ID text. An entry whose part is missing is passed over, so the
  // default gets shown instead.
  for (size_t i = 0; i < parts.size(); ++i)
    if (item && parts[i].ID.get() == item && parts[i].craftPart) return int(i);
  return -1;
}
std::shared_ptr<Runner::Core::BaseItem> find(const std::string& id) {
  auto* db = OrbitEngine::Core::DatabaseItem::Instance();
  // A missing database or an empty id gives null, which dress treats as nothing chosen.
  return db && !id.empty() ? db->Find(id) : nullptr;
}
}  // namespace

void CharacterModel::reflect(engine::FieldIO& io) {
  engine::field(io, "craftHats", craftHats);
  engine::field(io, "craftWeapons", craftWeapons);
  engine::field(io, "craftBody", craftBody);
  engine::field(io, "DefaultTexture", DefaultTexture);
  engine::field(io, "HatDefault", HatDefault);
  engine::field(io, "WeaponDefault", WeaponDefault);
  engine::field(io, "bodyRenderer", bodyRenderer);
  engine::field(io, "isAllowLoadFromCache", isAllowLoadFromCache);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "choosedHat", choosedHat);
  engine::field(io, "choosedWeapon", choosedWeapon);
}

void CharacterModel::start() {
  // The hero of a level is dressed by its wardrobe.
  if (!dressesItself()) return;
  hideAllParts();
  setBodyTexture(DefaultTexture);
  setActive(HatDefault, true);
  setActive(WeaponDefault, true);
  SetInfoCraftsFromChoosed();
  spdlog::debug("ZUM SetInfoCrafts start {} {} {}", bodyTexture_,
                HatDefault ? HatDefault->name() : std::string("none"),
                WeaponDefault ? WeaponDefault->name() : std::string("none"));
  // Comes last so that the cached hat and weapon win over the chosen ones. The body texture set
  // above stays.
  if (isAllowLoadFromCache) SetInfoCraftsFromCache();
}

engine::render::Material* CharacterModel::MatCacheMat() const {
  auto* r = bodyRenderer.get();
  return r ? &r->material() : nullptr;
}

void CharacterModel::hideAllParts() {
  for (auto& p : craftHats) setActive(p.craftPart, false);
  for (auto& p : craftWeapons) setActive(p.craftPart, false);
  setActive(HatDefault, false);
  setActive(WeaponDefault, false);
}

void CharacterModel::setBodyTexture(const std::string& texture) {
  bodyTexture_ = texture;
  // The name is stored even without a renderer, and an unchanged texture is not set again.
  if (auto* r = bodyRenderer.get(); r && r->texture != texture) r->setTexture(texture);
}

void CharacterModel::dress(const Runner::Core::BaseItem* body, const Runner::Core::BaseItem* hat,
                           const Runner::Core::BaseItem* weapon, bool remember) {
  std::string texture = DefaultTexture;
  for (auto& b : craftBody)
    if (body && b.ID.get() == body) {
      texture = b.craftTexture;
      break;
    }
  setBodyTexture(texture);
  // Everything is hidden before the new parts are shown, or the previous outfit would stay visible
  // beside them.
  hideAllParts();
  const int hatPart = partOf(craftHats, hat);
  if (hatPart >= 0) {
    setActive(craftHats[size_t(hatPart)].craftPart, true);
    if (remember) cacheHat = hatPart;
  } else {
    setActive(HatDefault, true);
  }
  const int weaponPart = partOf(craftWeapons, weapon);
  if (weaponPart >= 0) {
    setActive(craftWeapons[size_t(weaponPart)].craftPart, true);
    // Updated together with the visible part in both branches, so it refers to the weapon on show.
    currentWeapon_ = craftWeapons[size_t(weaponPart)].craftPart;
    if (remember) cacheWeapon = weaponPart;
  } else {
    setActive(WeaponDefault, true);
    currentWeapon_ = WeaponDefault;
  }
}

void CharacterModel::SetInfoCrafts(const std::shared_ptr<Runner::Core::BaseItem>& body,
                                   const std::shared_ptr<Runner::Core::BaseItem>& hat,
                                   const std::shared_ptr<Runner::Core::BaseItem>& weapon) {
  dress(body.get(), hat.get(), weapon.get(), true);
}

void CharacterModel::SetInfoCrafts(const std::string& body, const std::string& hat,
                                   const std::string& weapon) {
  SetInfoCrafts(find(body), find(hat), find(weapon));
}

void CharacterModel::SetInfoCraftsFromChoosed() {
  // An unset variable yields an empty id, which leads to the default part.
  auto value = [](const std::shared_ptr<StringVariable>& v) {
    return v ? v->Value() : std::string();
  };
  // Passes false so that the cached indexes survive; start reads them right after this call.
  dress(find(value(choosedHero)).get(), find(value(choosedHat)).get(),
        find(value(choosedWeapon)).get(), false);
}

void CharacterModel::SetInfoCraftsFromCache() {
  hideAllParts();
  auto valid = [](const std::vector<CraftPart>& parts, int i) {
    // SetCache stores indexes unchecked, so the range is tested here. A bad index or an empty part
    // falls back to the default.
    return i >= 0 && size_t(i) < parts.size() && parts[size_t(i)].craftPart;
  };
  if (valid(craftHats, cacheHat))
    setActive(craftHats[size_t(cacheHat)].craftPart, true);
  else
    setActive(HatDefault, true);
  if (valid(craftWeapons, cacheWeapon)) {
    setActive(craftWeapons[size_t(cacheWeapon)].craftPart, true);
    currentWeapon_ = craftWeapons[size_t(cacheWeapon)].craftPart;
  } else {
    setActive(WeaponDefault, true);
    currentWeapon_ = WeaponDefault;
  }
}

// Only the texture changes at once; the hat and weapon wait for SetInfoCraftsFromCache.
void CharacterModel::SetCache(const std::string& texture, int hat, int weapon) {
  setBodyTexture(texture);
  cacheHat = hat;
  cacheWeapon = weapon;
}
