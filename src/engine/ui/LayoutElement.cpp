/*
 * Passes a layout element's sizing fields through FieldIO under the quoted names, taking the
 * values as they come, with no clamping or checks.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflect.h"

namespace engine::ui {

void LayoutElement::reflect(FieldIO& io) {
  field(io, "ignoreLayout", ignoreLayout);
  field(io, "minWidth", minWidth);
  field(io, "minHeight", minHeight);
  field(io, "preferredWidth", preferredWidth);
  field(io, "preferredHeight", preferredHeight);
  field(io, "flexibleWidth", flexibleWidth);
  field(io, "flexibleHeight", flexibleHeight);
  field(io, "layoutPriority", layoutPriority);
}

}  // namespace engine::ui
