#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/Variable.h"
#include "player/CharacterModel.h"
#include "player/WeaponInfo.h"

// Dresses the hero with the chosen skin, hat and weapon, and follows later choices at once.
// The body texture is kept by name until the model is rendered with materials.
class PlayerIngameWardrobe : public engine::Component {
 public:
  engine::Ref<CharacterModel> characterModel;
  engine::Ref<WeaponInfo> weaponInfo;
  std::shared_ptr<StringVariable> chosenBody, chosenHat, chosenWeapon;

  engine::GameObject* CurrentHat() const { return currentHat_.get(); }
  engine::GameObject* CurrentWeapon() const { return currentWeapon_.get(); }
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
  std::string bodyTexture_;
};
