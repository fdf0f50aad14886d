/*
 * Gives single-value access to lists that hold one value per state. The plain getters read the
 * first entry whatever its state, and lookup by state falls back to that same first icon.
 */
#include "core/BaseAbstractItem.h"

namespace Runner::Core {

// Each list starts with one "Default" entry, so a new item has an empty name rather than "null".
BaseAbstractItem::BaseAbstractItem() : Names(1), Descriptions(1), Icons(1), Models(1) {}

Sprite BaseAbstractItem::Icon() const { return Icons.empty() ? Sprite() : Icons.front().value; }

void BaseAbstractItem::setPreviewIcon(const Sprite& s) {
  // Overwrites the first "Default" icon, or appends one when there is none, so repeated calls
  // don't grow the list.
  for (auto& e : Icons)
    if (e.state == "Default") {
      e.value = s;
      return;
    }
  Icons.push_back({"Default", s});
}

std::shared_ptr<engine::Template> BaseAbstractItem::Model() const {
  return Models.empty() ? nullptr : Models.front().value;
}

std::string BaseAbstractItem::Name() const {
  return Names.empty() ? "null" : Names.front().value.value;
}

std::string BaseAbstractItem::Description() const {
  return Descriptions.empty() ? std::string() : Descriptions.front().value.value;
}

Sprite BaseAbstractItem::GetIcon(const std::string& state) const {
  if (auto* e = FindByState(Icons, state)) return e->value;
  return Icon();
}

Sprite BaseAbstractItem::GetIcon(int index) const {
  if (index < 0 || size_t(index) >= Icons.size()) return {};
  return Icons[size_t(index)].value;
}

void BaseAbstractItem::reflect(engine::FieldIO& io) {
  engine::field(io, "ID", ID);
  engine::field(io, "Names", Names);
  engine::field(io, "Descriptions", Descriptions);
  engine::field(io, "Icons", Icons);
  engine::field(io, "Models", Models);
}

}  // namespace Runner::Core
