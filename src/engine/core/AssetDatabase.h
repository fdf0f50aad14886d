#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Template.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class TypeRegistry;

// Named assets and templates. Asset files are indexed when mounted and each asset is read
// when it is first asked for, so a configuration asset registers itself only once something
// refers to it.
class AssetDatabase {
 public:
  AssetDatabase();
  ~AssetDatabase();

  // Indexes content/assets/*.json and content/templates/*.json under root. Errors are logged
  // and returned; the good files stay usable.
  std::vector<std::string> mount(const std::filesystem::path& contentRoot,
                                 const TypeRegistry& types);
  // Adds an asset made by code (tests, tools). Replaces one of the same name.
  void add(std::shared_ptr<Asset> asset);
  template <class T>
  std::shared_ptr<T> make(const std::string& name) {
    auto a = std::make_shared<T>();
    a->setName(name);
    add(a);
    return a;
  }

  // The asset, reading it first when needed; none when unknown. Throws ContentError when its
  // entry is malformed.
  std::shared_ptr<Asset> find(const std::string& name);
  template <class T>
  std::shared_ptr<T> get(const std::string& name) {
    return std::dynamic_pointer_cast<T>(find(name));
  }
  bool has(const std::string& name) const;
  std::vector<std::string> names() const;

  std::shared_ptr<Template> findTemplate(const std::string& name);
  void addTemplate(std::shared_ptr<Template> t);
  bool hasTemplate(const std::string& name) const;
  std::vector<std::string> templateNames() const;

  // Configuration assets reachable by type once read (the one read last wins). Held weakly:
  // the database owns its assets; cleared with it.
  template <class T>
  void setInstance(const std::shared_ptr<T>& asset) {
    const std::size_t slot = typeSlot<T>();
    if (slot >= instances_.size()) instances_.resize(slot + 1);
    instances_[slot] = asset;
  }
  template <class T>
  std::shared_ptr<T> instance() const {
    const std::size_t slot = typeSlot<T>();
    return slot < instances_.size() ? std::static_pointer_cast<T>(instances_[slot].lock())
                                    : nullptr;
  }

  void clear();

 private:
  struct Entry;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
  std::map<std::string, std::shared_ptr<Template>> templates_;
  std::map<std::string, std::filesystem::path> templateFiles_;
  const TypeRegistry* types_ = nullptr;
  int loadingDepth_ = 0;                         // assets being read, one inside the other
  std::vector<std::weak_ptr<Asset>> instances_;  // by type slot
};

}  // namespace engine
