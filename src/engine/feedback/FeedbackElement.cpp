#include "engine/feedback/FeedbackElement.h"

#include "engine/core/ContentError.h"
#include "engine/feedback/FeedbackKinds.h"

namespace engine::feedback {

void FeedbackElement::reflect(FieldIO& io) { field(io, "delay", delay); }

void FeedbackSlot::reflect(FieldIO& io) {
  const auto names = FeedbackKinds::names();
  const std::vector<std::string_view> views(names.begin(), names.end());
  int kind = -1;
  if (!io.isReading()) {
    const auto n = element ? FeedbackKinds::nameOf(*element) : std::string();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n) kind = int(i);
    if (kind < 0) return;  // an unregistered element cannot be written
  }
  // Read as a choice of names, so an unknown kind is reported with its file, object and field.
  io.ioEnum("kind", kind, views);
  if (io.isReading()) {
    if (kind < 0 || size_t(kind) >= names.size()) {
      std::string all;
      for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
      throw ContentError("", "", "kind",
                         "a feedback element needs a \"kind\" (one of: " + all + ")");
    }
    element = FeedbackKinds::create(names[size_t(kind)]);
  }
  element->reflect(io);
}

}  // namespace engine::feedback
