#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips everything under its element to the element's rectangle, for drawing and for hits
// (the viewport of a paged list). Nested masks intersect.
class RectMask : public Component {};

}  // namespace engine::ui
