/*
 * Lets one reflect() function serve both loading and saving. field() picks a branch from a
 * member's static type at compile time and makes the matching call on a FieldIO, which decides
 * whether the value is filled in or written out. Vectors, optionals and records lead back into
 * field() or reflect() for their contents, so nested data needs no extra code. References to
 * components and assets travel as slots, callbacks that hide the target type from the virtual
 * interface.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Template;

// Names of an enumeration's members, for content files: EnumNames<T>::names lists them in
// value order starting at 0 (specialise it next to the enum).
template <class T>
struct EnumNames;

// Steers field() for enums: true when an EnumNames specialisation with a names member is visible.
// The specialisation must come before the first field() use of that enum, as the compiler settles
// the answer once.
template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::names)>> : std::true_type {};

// Type-erased slots for references whose target type only the field knows.
struct ComponentSlot {
  std::string expectedType;
  std::function<bool(Component*)> assign;  // false when the component is not of the field's type
  std::function<Component*()> current;
  std::function<bool(GameObject&)> assignFromObject;  // first component of the field's type
};
struct AssetSlot {
  std::string expectedType;
  std::function<bool(const std::shared_ptr<Asset>&)> assign;
  std::function<std::shared_ptr<Asset>()> current;
};

// Reads or writes the fields of a component, asset or record. Names are the content's keys;
// an empty name stands for the current array element.
class FieldIO {
 public:
  virtual ~FieldIO() = default;
  // field() asks this for vectors and optionals, which load and save differently; its other
  // branches make the same call both ways.
  virtual bool isReading() const = 0;
  virtual void io(std::string_view name, bool& v) = 0;
  virtual void io(std::string_view name, int& v) = 0;
  virtual void io(std::string_view name, int64_t& v) = 0;
  virtual void io(std::string_view name, float& v) = 0;
  virtual void io(std::string_view name, double& v) = 0;
  virtual void io(std::string_view name, std::string& v) = 0;
  virtual void io(std::string_view name, glm::vec2& v) = 0;
  virtual void io(std::string_view name, glm::vec3& v) = 0;
  virtual void io(std::string_view name, glm::vec4& v) = 0;
  virtual void io(std::string_view name, glm::quat& v) = 0;  // content writes Euler degrees
  virtual void ioEnum(std::string_view name, int& v,
                      const std::vector<std::string_view>& names) = 0;
  virtual void ioObject(std::string_view name, Ref<GameObject>& v) = 0;
  // A transform field names its object; readers may fill it in after the whole tree exists.
  virtual void ioTransform(std::string_view name, Ref<Transform>& v) = 0;
  virtual void ioComponent(std::string_view name, ComponentSlot& slot) = 0;
  virtual void ioAsset(std::string_view name, AssetSlot& slot) = 0;
  virtual void ioTemplate(std::string_view name, std::shared_ptr<Template>& v) = 0;
  // Arrays: beginArray gives (reading) or takes (writing) the count; false when absent.
  virtual bool beginArray(std::string_view name, size_t& count) = 0;
  virtual void beginElement(size_t index) = 0;
  virtual void endElement() = 0;
  virtual void endArray() = 0;
  // On false, field() skips the record's contents and the matching endRecord().
  virtual bool beginRecord(std::string_view name) = 0;
  virtual void endRecord() = 0;
  // Reports a fault a record found in what it read (the reader adds the file and object).
  [[noreturn]] virtual void fail(std::string_view field, const std::string& problem) {
    // A field "speed" with the problem "is negative" gives the text "speed: is negative". The
    // throw also skips the end calls still due for open records and arrays.
    throw std::runtime_error(std::string(field) + ": " + problem);
  }
};

template <class T>
void field(FieldIO& io, std::string_view name, T& v);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using type = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using type = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using type = T;
};
template <class T>
concept HasReflect = requires(T& t, FieldIO& io) {
  t.reflect(io);
};
template <class T>
std::string prettyTypeName();
std::string demangle(const char* name);
}  // namespace detail

// Branch order matters: Ref<GameObject>, Ref<Transform> and shared_ptr<Template> have calls of
// their own and must be tested before the general Ref and shared_ptr branches, which would
// otherwise take them.
template <class T>
void field(FieldIO& io, std::string_view name, T& v) {
  // The match is exact, without conversions: an unsigned or short member fits no branch and stops
  // at the static_assert at the end.
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
                std::is_same_v<T, float> || std::is_same_v<T, double> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
                std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                std::is_same_v<T, glm::quat>) {
    io.io(name, v);
  } else if constexpr (std::is_enum_v<T>) {
    // i starts from the current value, so if the FieldIO leaves it alone, v comes back unchanged.
    int i = int(v);
    if constexpr (HasEnumNames<T>::value) {
      std::vector<std::string_view> names(std::begin(EnumNames<T>::names),
                                          std::end(EnumNames<T>::names));
      io.ioEnum(name, i, names);
    } else {
      io.io(name, i);
    }
    v = T(i);
  } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
    io.ioObject(name, v);
  } else if constexpr (std::is_same_v<T, Ref<Transform>>) {
    io.ioTransform(name, v);
  } else if constexpr (detail::IsRef<T>::value) {
    using C = typename detail::IsRef<T>::type;
    static_assert(std::is_base_of_v<Component, C>,
                  "Ref fields must point at components or objects");
    // The callbacks hold v by reference. A reader that copies the slot to call it later may do so
    // only while the field stays at the same address.
    ComponentSlot slot;
    slot.expectedType = detail::demangle(typeid(C).name());
    slot.assign = [&v](Component* c) {
      if (!c) {
        v.reset();
        return true;
      }
      // A component of another type gives false and leaves v as it was, so the caller can name
      // expectedType in its report.
      auto* t = dynamic_cast<C*>(c);
      if (!t) return false;
      v = t->template ref<C>();
      return true;
    };
    slot.assignFromObject = [&v](GameObject& g) {
      auto* t = g.template getComponent<C>();
      if (!t) return false;
      v = t->template ref<C>();
      return true;
    };
    slot.current = [&v]() -> Component* { return v.get(); };
    io.ioComponent(name, slot);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Template>>) {
    io.ioTemplate(name, v);
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using A = typename detail::IsSharedPtr<T>::type;
    static_assert(std::is_base_of_v<Asset, A>, "shared_ptr fields must point at assets");
    AssetSlot slot;
    slot.expectedType = detail::demangle(typeid(A).name());
    // Same contract as for components: null clears the field, a wrong type gives false and changes
    // nothing.
    slot.assign = [&v](const std::shared_ptr<Asset>& a) {
      if (!a) {
        v.reset();
        return true;
      }
      auto t = std::dynamic_pointer_cast<A>(a);
      if (!t) return false;
      v = t;
      return true;
    };
    slot.current = [&v]() -> std::shared_ptr<Asset> { return v; };
    io.ioAsset(name, slot);
  } else if constexpr (detail::IsVector<T>::value) {
    size_t n = v.size();
    if (!io.beginArray(name, n)) return;
    if (io.isReading()) {
      // Clearing first gives fresh elements: loading 3 entries over an old vector of 5 leaves 3
      // that start from default values. The full size is set before the first element is read, so
      // slots bound to earlier elements do not see them move.
      v.clear();
      v.resize(n);
    }
    for (size_t i = 0; i < n; ++i) {
      io.beginElement(i);
      field(io, std::string_view(), v[i]);
      io.endElement();
    }
    io.endArray();
  } else if constexpr (detail::IsOptional<T>::value) {
    // An optional record: present in content or not.
    using R = typename detail::IsOptional<T>::type;
    static_assert(detail::HasReflect<R>, "optional fields must hold records");
    if (io.isReading()) {
      // Reading into a copy lets a record that lists some keys keep the other values already in v,
      // and a throw halfway leaves v untouched. When the record is absent, v keeps what it had
      // rather than becoming empty.
      R tmp = v.value_or(R{});
      if (!io.beginRecord(name)) return;
      tmp.reflect(io);
      io.endRecord();
      v = std::move(tmp);
    } else if (v) {
      field(io, name, *v);
    }
  } else if constexpr (detail::HasReflect<T>) {
    if (!io.beginRecord(name)) return;
    v.reflect(io);
    io.endRecord();
  } else {
    // The condition depends on T, so the error appears just when field() is instantiated for an
    // unsupported type.
    static_assert(sizeof(T) == 0, "this field type cannot be read from content");
  }
}

}  // namespace engine
