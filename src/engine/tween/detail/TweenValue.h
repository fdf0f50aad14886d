/*
 * Lets the tween code hold each supported value type in one 16-byte Value, so that records need no
 * template parameter. ValueTraits packs and unpacks a type and names its Kind; that Kind is
 * afterwards the only sign of which union member and how many components are in use. Interpolation
 * itself is done by render() in TweenWorld.cpp.
 */
#pragma once

// Packing of the tweenable value types into one fixed-size cell, and their interpolation.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::tween::detail {

// Path and Jump carry a position in three floats, while None, Sequence and Ticker carry no value.
enum class Kind : std::uint8_t {
  None,
  Float,
  Int,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Path,
  Jump,
  Sequence,
  Ticker
};

struct Value {
  union {
    float f[4];
    double d;  // Int kind: exact up to 2^53
  };
  // Zeroes all four floats, so components a smaller type does not use stay 0 when the vector kinds
  // are blended four at a time.
  Value() : f{0.0f, 0.0f, 0.0f, 0.0f} {}
};

// Types without a specialisation land here, and TweenManager::to() rejects them through its
// static_assert.
template <class T>
struct ValueTraits {
  static constexpr bool supported = false;
};

template <>
struct ValueTraits<float> {
  static constexpr bool supported = true;
  static constexpr Kind kind = Kind::Float;
  static Value pack(float v) {
    Value x;
    x.f[0] = v;
    return x;
  }
  static float unpack(const Value& x) { return x.f[0]; }
};

template <>
struct ValueTraits<int> {
  static constexpr bool supported = true;
  static constexpr Kind kind = Kind::Int;
  static Value pack(int v) {
    Value x;
    x.d = static_cast<double>(v);
    return x;
  }
  // Casting a double outside the int range is undefined, so out-of-range values are clamped first.
  // A relative tween from 2000000000 by 1000000000 adds up to 3000000000 and is written as
  // 2147483647 with a 32-bit int. The cast truncates, so render() rounds beforehand.
  static int unpack(const Value& x) {
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    const double v = x.d;
    if (!(v >= lo)) return std::numeric_limits<int>::min();  // NaN too
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
  }
};

template <>
struct ValueTraits<glm::vec2> {
  static constexpr bool supported = true;
  static constexpr Kind kind = Kind::Vec2;
  static Value pack(const glm::vec2& v) {
    Value x;
    x.f[0] = v.x;
    x.f[1] = v.y;
    return x;
  }
  static glm::vec2 unpack(const Value& x) { return {x.f[0], x.f[1]}; }
};

template <>
struct ValueTraits<glm::vec3> {
  static constexpr bool supported = true;
  static constexpr Kind kind = Kind::Vec3;
  static Value pack(const glm::vec3& v) {
    Value x;
    x.f[0] = v.x;
    x.f[1] = v.y;
    x.f[2] = v.z;
    return x;
  }
  static glm::vec3 unpack(const Value& x) { return {x.f[0], x.f[1], x.f[2]}; }
};

template <>
struct ValueTraits<glm::vec4> {
  static constexpr bool supported = true;
  static constexpr Kind kind = Kind::Vec4;
  static Value pack(const glm::vec4& v) {
    Value x;
    x.f[0] = v.x;
    x.f[1] = v.y;
    x.f[2] = v.z;
    x.f[3] = v.w;
    return x;
  }
  static glm::vec4 unpack(const Value& x) { return {x.f[0], x.f[1], x.f[2], x.f[3]}; }
};

template <>
struct ValueTraits<glm::quat> {
  static constexpr bool supported = true;
  static constexpr Kind kind = Kind::Quat;
  // Components are copied by name into x, y, z, w order, so the cell does not depend on how glm
  // lays out a quaternion in memory.
  static Value pack(const glm::quat& q) {
    Value x;
    x.f[0] = q.x;
    x.f[1] = q.y;
    x.f[2] = q.z;
    x.f[3] = q.w;
    return x;
  }
  // The constructor takes w first, although the cell stores it last.
  static glm::quat unpack(const Value& x) { return glm::quat(x.f[3], x.f[0], x.f[1], x.f[2]); }
};

template <class T>
using Traits = ValueTraits<std::remove_cvref_t<T>>;

// Invokes the getter as an lvalue, the way the stored lambda calls it, and strips references and
// const, so a getter returning const glm::vec3& counts as glm::vec3.
template <class Getter>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

}  // namespace engine::tween::detail
