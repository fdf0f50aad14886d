#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnums.h"

namespace engine::ui {

// A text label. With `localize` set, `text` is a term shown in the current language.
// Labels do not catch pointers unless raycastTarget is set (so a label over the playfield does
// not swallow taps); a label on a button still lets the button's image take the press.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 40.f;  // design pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool localize = false;

  void reflect(FieldIO& io) override;
  void setText(std::string t) { text = std::move(t); }
  // What is shown: the text, or its translation when localized.
  std::string displayText() const;
  std::string displayText(const Localization* localization) const;

  void appendTo(DrawList& out, const DrawState& state) const override;
};

}  // namespace engine::ui
