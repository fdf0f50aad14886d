/*
 * Keeps the hero's worn hat, weapon and skin in step with three string variables that hold the
 * chosen IDs. The start step applies all three once; while the component is enabled, the
 * variables' listeners run the same update methods again. Hats and weapons are objects of the
 * character model switched on and off, while the skin is a texture path set on the body renderer.
 */
#include "player/PlayerIngameWardrobe.h"

#include "engine/render_scene/MeshRenderer.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"

namespace {
// The part of the first entry whose item has this ID; the others are switched off.
engine::GameObject* wearOnly(std::vector<CharacterModel::CraftPart>& parts, const std::string& id) {
  // All parts go off before one goes on, so the part worn earlier can't stay visible beside the
  // new one.
  for (auto& p : parts)
    if (auto* o = p.craftPart.get()) o->setActive(false);
  // A matching entry without an object is passed over and the search goes on; with no usable match
  // all parts stay off and the result is null.
  for (auto& p : parts) {
    if (p.ID && p.ID->ID == id) {
      if (auto* o = p.craftPart.get()) {
        o->setActive(true);
        return o;
      }
    }
  }
  return nullptr;
}

engine::Ref<engine::MeshRenderer> firstRenderer(engine::GameObject* part) {
  auto* r = part ? part->getComponentInChildren<engine::MeshRenderer>() : nullptr;
  return r ? r->ref<engine::MeshRenderer>() : engine::Ref<engine::MeshRenderer>();
}
}  // namespace

void PlayerIngameWardrobe::reflect(engine::FieldIO& io) {
  engine::field(io, "characterModel", characterModel);
  engine::field(io, "bodyRenderer", bodyRenderer);
  engine::field(io, "weaponInfo", weaponInfo);
  engine::field(io, "chosenBody", chosenBody);
  engine::field(io, "chosenHat", chosenHat);
  engine::field(io, "chosenWeapon", chosenWeapon);
}

// Found on the own object at first need and then kept, so an update method doesn't depend on the
// start step having run.
CharacterModel* PlayerIngameWardrobe::model() {
  if (!characterModel) {
    if (auto* m = getComponent<CharacterModel>()) characterModel = m->ref<CharacterModel>();
  }
  return characterModel.get();
}

void PlayerIngameWardrobe::start() {
  model();
  UpdateHat();
  UpdateBody();
  UpdateWeapon();
}

void PlayerIngameWardrobe::onEnable() {
  if (chosenBody) chosenBody->AddListener(this, &PlayerIngameWardrobe::UpdateBody);
  if (chosenHat) chosenHat->AddListener(this, &PlayerIngameWardrobe::UpdateHat);
  if (chosenWeapon) chosenWeapon->AddListener(this, &PlayerIngameWardrobe::UpdateWeapon);
}

void PlayerIngameWardrobe::onDisable() {
  if (chosenBody) chosenBody->RemoveListener(this, &PlayerIngameWardrobe::UpdateBody);
  if (chosenHat) chosenHat->RemoveListener(this, &PlayerIngameWardrobe::UpdateHat);
  if (chosenWeapon) chosenWeapon->RemoveListener(this, &PlayerIngameWardrobe::UpdateWeapon);
}

void PlayerIngameWardrobe::UpdateHat() {
  auto* m = model();
  if (!m || !chosenHat) return;
  auto* hat = wearOnly(m->craftHats, chosenHat->Value());
  currentHat_ = hat ? hat->ref() : engine::Ref<engine::GameObject>();
  currentHatRenderer_ = firstRenderer(hat);
}

void PlayerIngameWardrobe::UpdateWeapon() {
  auto* m = model();
  if (!m || !chosenWeapon) return;
  auto* weapon = wearOnly(m->craftWeapons, chosenWeapon->Value());
  currentWeapon_ = weapon ? weapon->ref() : engine::Ref<engine::GameObject>();
  currentWeaponRenderer_ = firstRenderer(weapon);
  if (!weapon) return;
  auto* pc = PlayerController::Instance();
  // The animator gets the weapon's position among its siblings, so the order of the weapon objects
  // under their parent matters.
  if (auto* a = pc ? pc->PlayerAnimator() : nullptr)
    a->SetWeaponIndexInHierarchy(weapon->transform().siblingIndex());
  auto* info = weapon->getComponent<WeaponInfo>();
  weaponInfo = info ? info->ref<WeaponInfo>() : engine::Ref<WeaponInfo>();
}

void PlayerIngameWardrobe::UpdateBody() {
  auto* m = model();
  if (!m || !chosenBody) return;
  // Starting from the default means an ID that matches no entry ends up with the default skin.
  bodyTexture_ = m->DefaultTexture;
  for (auto& b : m->craftBody) {
    if (b.ID && b.ID->ID == chosenBody->Value()) {
      bodyTexture_ = b.craftTexture;
      break;
    }
  }
  // Comparing first avoids setting a texture the renderer already has.
  if (auto* r = bodyRenderer.get(); r && r->texture != bodyTexture_) r->setTexture(bodyTexture_);
}

engine::render::Material* PlayerIngameWardrobe::BodyMaterial() const {
  auto* r = bodyRenderer.get();
  return r ? &r->material() : nullptr;
}
