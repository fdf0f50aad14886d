/*
 * Sorts components into bit flags by dynamic_cast and remembers the answer per dynamic type in the
 * current engine, so later lookups are a short scan.
 */
#include "engine/ui/detail/ComponentKind.h"

#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

namespace {
// The tests are independent, so a type that matched two of them would carry both bits.
uint8_t computeKind(const Component& c) {
  uint8_t k = kOther;
  if (dynamic_cast<const RectTransform*>(&c)) k |= kRect;
  if (dynamic_cast<const CanvasGroup*>(&c)) k |= kGroup;
  if (dynamic_cast<const RectMask*>(&c)) k |= kMask;
  if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
  return k;
}

// The kinds already worked out, by dynamic type (an engine service).
struct KindCache {
  struct Entry {
    const std::type_info* type;
    uint8_t kind;
  };
  std::vector<Entry> entries;
};
}  // namespace

uint8_t kindOf(const Component& c) {
  Engine* engine = Engine::current();
  // Without an engine there is nowhere to keep the cache, so the casts are done on each call.
  if (!engine) return computeKind(c);
  auto& cache = engine->service<KindCache>().entries;
  const std::type_info& t = typeid(c);
  // type_info objects are almost always unique: compare addresses first.
  for (const auto& e : cache)
    if (e.type == &t) return e.kind;
  // Equal types can have separate type_info objects, so compare by value before adding an entry.
  for (const auto& e : cache)
    if (*e.type == t) return e.kind;
  const uint8_t k = computeKind(c);
  cache.push_back({&t, k});
  return k;
}

}  // namespace engine::ui::detail
