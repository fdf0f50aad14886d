#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "messaging/Variable.h"
#include "player/CharacterModel.h"
#include "player/WeaponInfo.h"

namespace engine {
class MeshRenderer;
}

// Dresses the hero with the chosen skin, hat and weapon, and follows later choices at once.
// The skin is a texture on the body renderer's material. A renderer's material is its own in
// our engine (content is read into each renderer and copied with its object), so every hero
// made from the template has its own copy: a skin change or a flash reaches this hero only.
class PlayerIngameWardrobe : public engine::Component {
 public:
  engine::Ref<CharacterModel> characterModel;
  engine::Ref<engine::MeshRenderer> bodyRenderer;
  engine::Ref<WeaponInfo> weaponInfo;
  std::shared_ptr<StringVariable> chosenBody, chosenHat, chosenWeapon;

  engine::GameObject* CurrentHat() const { return currentHat_.get(); }
  engine::GameObject* CurrentWeapon() const { return currentWeapon_.get(); }
  // The first renderer of the worn hat and weapon parts (none when nothing is worn).
  engine::MeshRenderer* CurrentHatRenderer() const { return currentHatRenderer_.get(); }
  engine::MeshRenderer* CurrentWeaponRenderer() const { return currentWeaponRenderer_.get(); }
  // This hero's body material (none without a body renderer).
  engine::render::Material* BodyMaterial() const;
  // The content path of the texture on the body.
  const std::string& BodyTexture() const { return bodyTexture_; }

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void UpdateBody();
  void UpdateHat();
  void UpdateWeapon();

 private:
  CharacterModel* model();
  engine::Ref<engine::GameObject> currentHat_, currentWeapon_;
  engine::Ref<engine::MeshRenderer> currentHatRenderer_, currentWeaponRenderer_;
  std::string bodyTexture_;
};
