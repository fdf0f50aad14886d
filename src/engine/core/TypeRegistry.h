#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeSlot.h"

namespace engine {

// Maps the type names used in content files to factories of components and assets, and the
// element kinds components read (feedback elements, property animations). One per engine.
//
// Each module registers its own types explicitly (static registration does not survive static
// libraries): the module `engine_foo_bar` or `game_foo_bar` has `FooBarTypes.h` declaring
// `registerFooBarTypes(engine::TypeRegistry&)`, and game_types/GameTypes.cpp calls them all.
// Registering a name twice is a programming error, reported at start-up: it throws
// std::logic_error naming the type, instead of one module silently replacing another's.
class TypeRegistry {
 public:
  template <class T>
  void component(const std::string& name) {
    claim(name, "component");
    components_[name] = [] { return makeComponent<T>(); };
    names_[std::type_index(typeid(T))] = name;
  }
  template <class T>
  void asset(const std::string& name) {
    claim(name, "asset");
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

  // Element kinds of the element base class Base, in the order they were registered.
  template <class Base, class T>
  void kind(const std::string& name) {
    static_assert(std::is_base_of_v<Base, T>);
    auto& list = kindsOf(typeSlot<Base>());
    for (const auto& k : list)
      if (k.name == name) throw std::logic_error(duplicate(name, "element kind"));
    list.push_back({name, std::type_index(typeid(T)),
                    [] { return static_cast<void*>(static_cast<Base*>(new T())); }});
  }
  template <class Base>
  std::unique_ptr<Base> createKind(std::string_view name) const {
    for (const auto& k : kindsAt(typeSlot<Base>()))
      if (k.name == name) return std::unique_ptr<Base>(static_cast<Base*>(k.make()));
    return nullptr;
  }
  template <class Base>
  std::string kindName(const Base& element) const {
    const std::type_index t(typeid(element));
    for (const auto& k : kindsAt(typeSlot<Base>()))
      if (k.type == t) return k.name;
    return {};
  }
  template <class Base>
  std::vector<std::string> kindNames() const {
    std::vector<std::string> out;
    for (const auto& k : kindsAt(typeSlot<Base>())) out.push_back(k.name);
    return out;
  }

 private:
  struct Kind {
    std::string name;
    std::type_index type;
    std::function<void*()> make;  // a new Base, as void*
  };
  static std::string duplicate(const std::string& name, const char* what) {
    return "type registry: the " + std::string(what) + " name \"" + name +
           "\" is registered twice (two modules, or one registration called twice)";
  }
  void claim(const std::string& name, const char* what) const {
    if (components_.count(name) || assets_.count(name))
      throw std::logic_error(duplicate(name, what));
  }
  std::vector<Kind>& kindsOf(std::size_t slot) {
    if (slot >= kinds_.size()) kinds_.resize(slot + 1);
    return kinds_[slot];
  }
  const std::vector<Kind>& kindsAt(std::size_t slot) const {
    static const std::vector<Kind> none;
    return slot < kinds_.size() ? kinds_[slot] : none;
  }

  std::map<std::string, std::function<std::shared_ptr<Component>()>> components_;
  std::map<std::string, std::function<std::shared_ptr<Asset>()>> assets_;
  std::map<std::type_index, std::string> names_;
  std::vector<std::vector<Kind>> kinds_;  // by element base slot
};

}  // namespace engine
