#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

// Maps the type names used in content files to factories of components and assets.
// Each module registers its own types explicitly (static registration does not survive
// static libraries).
class TypeRegistry {
 public:
  template <class T>
  void component(const std::string& name) {
    components_[name] = [] { return makeComponent<T>(); };
    names_[std::type_index(typeid(T))] = name;
  }
  template <class T>
  void asset(const std::string& name) {
    assets_[name] = [] { return std::make_shared<T>(); };
    names_[std::type_index(typeid(T))] = name;
  }
  std::shared_ptr<Component> createComponent(const std::string& name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second();
  }
  std::shared_ptr<Asset> createAsset(const std::string& name) const {
    auto it = assets_.find(name);
    if (it == assets_.end()) return nullptr;
    auto a = it->second();
    a->typeName_ = name;
    return a;
  }
  bool hasComponent(const std::string& name) const { return components_.count(name) > 0; }
  bool hasAsset(const std::string& name) const { return assets_.count(name) > 0; }
  // The registered name of a live object's type, or empty.
  std::string nameOf(const std::type_info& t) const {
    auto it = names_.find(std::type_index(t));
    return it == names_.end() ? std::string() : it->second;
  }
  std::vector<std::string> componentNames() const {
    std::vector<std::string> out;
    for (auto& [n, f] : components_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, std::function<std::shared_ptr<Component>()>> components_;
  std::map<std::string, std::function<std::shared_ptr<Asset>()>> assets_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace engine
