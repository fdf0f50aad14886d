#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The hero model's equipment parts: one object per hat and per weapon of the catalogue, and a
// body texture per hero skin. The shop's preview reads the same lists.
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

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "craftHats", craftHats);
    engine::field(io, "craftWeapons", craftWeapons);
    engine::field(io, "craftBody", craftBody);
    engine::field(io, "DefaultTexture", DefaultTexture);
  }
};
