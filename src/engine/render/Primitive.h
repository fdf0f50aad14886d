#pragma once

namespace engine::render {

// Built-in meshes, in the sizes level content expects (object space, +Y up,
// +Z forward):
//  Box      1 x 1 x 1, centred
//  Sphere   diameter 1, centred
//  Cylinder diameter 1, height 2 along Y, centred
//  Capsule  diameter 1, height 2 along Y (caps included), centred
//  Plane    1 x 1 in XZ at y = 0, facing +Y (one-sided)
//  Wedge    a ramp in the unit box: flat bottom at y = -0.5, rising towards
//           +Z to a full-height back face at z = +0.5
enum class Primitive { None, Box, Sphere, Cylinder, Capsule, Plane, Wedge };

inline constexpr int kPrimitiveCount = 7;

}  // namespace engine::render
