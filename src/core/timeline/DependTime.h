/*
 * Offers a choice of two values, Global as 0 and Group as 1.
 */
#pragma once

namespace OrbitEngine::Timer {

enum class DependTime { Global = 0, Group = 1 };

}  // namespace OrbitEngine::Timer
