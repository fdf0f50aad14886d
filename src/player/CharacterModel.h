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

// The hero model's equipment parts: one object per hat and per weapon of the catalogue, and a
// body texture per hero skin. In a level the hero's wardrobe dresses it from the equipped
// choice; as a preview (the shop, the chest room) it dresses itself: from the equipped
// variables at start, then from whatever the preview asks (SetInfoCrafts). Parts are matched
// by the catalogue item itself; an item without a part leaves the default part on.
class CharacterModel : public engine::Component {
 public:
  struct CraftPart {
    std::shared_ptr<Runner::Core::BaseItem> ID;
    engine::Ref<engine::GameObject> craftPart;
    void reflect(engine::FieldIO& io) {
      engine::field(io, "ID", ID);
      engine::field(io, "craftPart", craftPart);
    }
  };
  struct CraftBody {
    std::shared_ptr<Runner::Core::CharacterItem> ID;
    std::string craftTexture;
    void reflect(engine::FieldIO& io) {
      engine::field(io, "ID", ID);
      engine::field(io, "craftTexture", craftTexture);
    }
  };
  std::vector<CraftPart> craftHats;
  std::vector<CraftPart> craftWeapons;
  std::vector<CraftBody> craftBody;
  std::string DefaultTexture;
  // The preview's own settings (unset on the hero of a level).
  engine::Ref<engine::GameObject> HatDefault;
  engine::Ref<engine::GameObject> WeaponDefault;
  engine::Ref<engine::MeshRenderer> bodyRenderer;
  bool isAllowLoadFromCache = false;
  std::shared_ptr<StringVariable> choosedHero, choosedHat, choosedWeapon;
  // What was put on last: positions in craftHats and craftWeapons, -1 for none.
  int cacheHat = -1;
  int cacheWeapon = -1;

  void reflect(engine::FieldIO& io) override;
  void start() override;

  void SetInfoCrafts(const std::shared_ptr<Runner::Core::BaseItem>& body,
                     const std::shared_ptr<Runner::Core::BaseItem>& hat,
                     const std::shared_ptr<Runner::Core::BaseItem>& weapon);
  void SetInfoCrafts(const std::string& body, const std::string& hat, const std::string& weapon);
  void SetInfoCraftsFromChoosed();
  void SetInfoCraftsFromCache();
  void SetCache(const std::string& texture, int hat, int weapon);
  void SetAllowLoadFromCache(bool isAllow) { isAllowLoadFromCache = isAllow; }
  // The body's material (each renderer has its own).
  engine::render::Material* MatCacheMat() const;
  // The weapon part in use (the default one when no part matched).
  engine::GameObject* currentWeapon() const { return currentWeapon_.get(); }
  // The body texture in use.
  const std::string& bodyTexture() const { return bodyTexture_; }
  // Is this model a preview that dresses itself (rather than the hero of a level)?
  bool dressesItself() const { return choosedHero || choosedHat || choosedWeapon; }

 private:
  void hideAllParts();
  void setBodyTexture(const std::string& texture);
  void dress(const Runner::Core::BaseItem* body, const Runner::Core::BaseItem* hat,
             const Runner::Core::BaseItem* weapon, bool remember);
  engine::Ref<engine::GameObject> currentWeapon_;
  std::string bodyTexture_;
};
