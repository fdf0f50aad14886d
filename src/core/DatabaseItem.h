#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseItem.h"
#include "core/Singletons.h"

namespace OrbitEngine::Core {

// The catalogue of every item of the game, searched linearly by ID.
class DatabaseItem : public GlobalConfigSerialized<DatabaseItem> {
 public:
  std::vector<std::shared_ptr<Runner::Core::BaseItem>> items;
  void reflect(engine::FieldIO& io) override { engine::field(io, "items", items); }
  // First item whose ID equals id (exact, case-sensitive); none when absent.
  std::shared_ptr<Runner::Core::BaseItem> Find(const std::string& id) const {
    for (auto& i : items)
      if (i && i->ID == id) return i;
    return nullptr;
  }
};

}  // namespace OrbitEngine::Core
