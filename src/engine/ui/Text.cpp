/*
 * Resolves the shown string, raw or translated, and packs it with the label's style into one draw
 * command.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflect.h"
#include "engine/ui/UiContext.h"

namespace engine::ui {

void Text::reflect(FieldIO& io) {
  Graphic::reflect(io);
  field(io, "text", text);
  field(io, "fontSize", fontSize);
  field(io, "alignment", alignment);
  field(io, "wrap", wrap);
  field(io, "localize", localize);
}

std::string Text::displayText() const { return displayText(nullptr); }

std::string Text::displayText(const Localization* loc) const {
  if (!localize) return text;
  // A caller that holds the tables passes them in and saves this lookup; with no context either,
  // the raw term is shown.
  if (!loc)
    if (auto* ctx = UiContext::find()) loc = &ctx->localization();
  return loc ? loc->translate(text) : text;
}

void Text::appendTo(DrawList& out, const DrawState& s) const {
  DrawCommand c = baseCommand(DrawCommand::Kind::Text, s);
  c.text = displayText(s.localization);
  // The length ignores rotation: with toDesign.y at (0, 0.5), a fontSize of 40 goes out as 20.
  c.fontSize = fontSize * glm::length(s.frame.toDesign.y);  // scaled elements scale their text
  c.alignment = alignment;
  c.wrap = wrap;
  out.commands.push_back(std::move(c));
}

}  // namespace engine::ui
