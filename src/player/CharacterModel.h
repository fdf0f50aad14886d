#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/Variable.h"

namespace engine {
class MeshRenderer;
namespace render {
struct Material;
}
}  // namespace engine

// The hero model's equipment: one object per hat and per weapon of the catalogue, and a body
// texture per hero skin. The running hero is dressed by its wardrobe (PlayerIngameWardrobe,
// beside this component) from these lists; a preview of the hero (the chest room's, the
// shop's) is dressed by this component itself: at start from the equipped choices, later with
// SetInfoCrafts. Parts are matched by the catalogue item itself (the same asset); an item with
// no part leaves the default part on.
class CharacterModel : public engine::Component {
 public:
  struct ModelCraft {
    std::shared_ptr<Runner::Core::BaseItem> ID;
    engine::Ref<engine::GameObject> craftPart;
    void reflect(engine::FieldIO& io) {
      engine::field(io, "ID", ID);
      engine::field(io, "craftPart", craftPart);
    }
  };
  struct TextureCraft {
    std::shared_ptr<Runner::Core::CharacterItem> ID;
    std::string craftTexture;
    void reflect(engine::FieldIO& io) {
      engine::field(io, "ID", ID);
      engine::field(io, "craftTexture", craftTexture);
    }
  };
  using CraftPart = ModelCraft;
  using CraftBody = TextureCraft;

  engine::Ref<engine::GameObject> HatDefault;     // worn when no hat part matches
  engine::Ref<engine::GameObject> WeaponDefault;  // held when no weapon part matches
  std::string DefaultTexture;                     // the body texture when no skin matches
  std::vector<ModelCraft> craftHats;
  std::vector<ModelCraft> craftWeapons;
  std::vector<TextureCraft> craftBody;
  // The body's renderer: its material is the model's own (each renderer has its own copy).
  engine::Ref<engine::MeshRenderer> bodyRenderer;
  bool isAllowLoadFromCache = false;
  std::shared_ptr<StringVariable> choosedHero, choosedWeapon, choosedHat;
  ModelCraft cacheHat, cacheWeapon;  // the parts last put on

  void reflect(engine::FieldIO& io) override;
  void start() override;

  // The weapon part in use.
  engine::Transform* currentWeapon() const;
  // The model's private material (the body renderer's); none without a body renderer.
  engine::render::Material* MatCacheMat() const;
  const std::string& BodyTexture() const { return bodyTexture_; }
  // Is this model a preview that dresses itself (rather than the hero of a level)?
  bool dressesItself() const { return choosedHero || choosedHat || choosedWeapon; }

  void SetInfoCrafts(const std::shared_ptr<Runner::Core::BaseItem>& body,
                     const std::shared_ptr<Runner::Core::BaseItem>& hat,
                     const std::shared_ptr<Runner::Core::BaseItem>& weapon);
  // The same with item ids, looked up in the catalogue.
  void SetInfoCrafts(const std::string& body, const std::string& hat, const std::string& weapon);
  // Dressed as the equipped choices say, leaving the cached parts alone.
  void SetInfoCraftsFromChoosed();
  // Puts the cached hat and weapon parts back on.
  void SetInfoCraftsFromCache();
  void SetCache(const std::string& texture, const ModelCraft& hat, const ModelCraft& weapon);
  void SetAllowLoadFromCache(bool isAllow) { isAllowLoadFromCache = isAllow; }

 private:
  void setBodyTexture(const std::string& texture);
  void hideAllParts();
  const ModelCraft* partFor(const std::vector<ModelCraft>& parts,
                            const Runner::Core::BaseItem* item) const;
  engine::Ref<engine::GameObject> currentWeapon_;
  std::string bodyTexture_;
};
