#pragma once
#include <cstdint>

namespace engine::input {

// The keys the game and its tools look at. The platform layer maps native key
// codes onto these; anything else arrives as Key::Unknown with its native code.
enum class Key : uint8_t {
  Unknown,
  Escape, Back, Space, Enter, Tab, Backspace, Delete,
  Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

}  // namespace engine::input
