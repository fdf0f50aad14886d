#pragma once
#include <memory>
#include <string>

namespace engine {

class FieldIO;

// A named asset: a channel, a shared variable, a configuration record, an item...
// Assets outlive scene loads; scene objects refer to them by name.
class Asset : public std::enable_shared_from_this<Asset> {
 public:
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& typeName() const { return typeName_; }
  virtual void reflect(FieldIO& io) {}
  // Runs once the fields have been read from content.
  virtual void onAfterDeserialize() {}

 private:
  friend class AssetDatabase;
  friend class TypeRegistry;
  std::string name_;
  std::string typeName_;
};

}  // namespace engine
