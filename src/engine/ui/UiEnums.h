#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts; the meaning of the number depends on the fill method, as in the tools
// our content comes from.
namespace FillOrigin {
enum Horizontal { Left = 0, Right = 1 };
enum Vertical { Bottom = 0, Top = 1 };
enum Radial90 { BottomLeft90 = 0, TopLeft90 = 1, TopRight90 = 2, BottomRight90 = 3 };
enum Radial180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
enum Radial360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };
}  // namespace FillOrigin

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class CanvasScaleMode {
  Fit,     // the 1080 x 1920 canvas is scaled to fit the window and centred (letterboxed)
  Expand,  // same scale, but the canvas grows to cover the whole window, so anchors reach its edges
};

// Where a root canvas is drawn: over the whole window, or as a flat board standing in the 3D
// world (labels on scene objects), facing the screen and sized by its distance.
enum class CanvasRenderMode { ScreenSpace, WorldSpace };

enum class SelectionTransition { None, ColorTint };
enum class SelectionState { Normal, Pressed, Disabled };

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ImageType> {
  static constexpr std::string_view names[] = {"Simple", "Filled"};
};
template <>
struct engine::EnumNames<engine::ui::FillMethod> {
  static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial90", "Radial180",
                                               "Radial360"};
};
template <>
struct engine::EnumNames<engine::ui::TextAnchor> {
  static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct engine::EnumNames<engine::ui::CanvasScaleMode> {
  static constexpr std::string_view names[] = {"Fit", "Expand"};
};
template <>
struct engine::EnumNames<engine::ui::CanvasRenderMode> {
  static constexpr std::string_view names[] = {"ScreenSpace", "WorldSpace"};
};
template <>
struct engine::EnumNames<engine::ui::SelectionTransition> {
  static constexpr std::string_view names[] = {"None", "ColorTint"};
};
