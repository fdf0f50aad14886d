#include "engine/ui/detail/ComponentKind.h"

#include <typeinfo>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

uint8_t kindOf(const Component& c) {
  struct Entry {
    const std::type_info* type;
    uint8_t kind;
  };
  static std::vector<Entry> cache;
  const std::type_info& t = typeid(c);
  for (const auto& e :
       cache)  // type_info objects are almost always unique: compare addresses first
    if (e.type == &t) return e.kind;
  for (const auto& e : cache)
    if (*e.type == t) return e.kind;
  uint8_t k = kOther;
  if (dynamic_cast<const RectTransform*>(&c)) k |= kRect;
  if (dynamic_cast<const CanvasGroup*>(&c)) k |= kGroup;
  if (dynamic_cast<const RectMask*>(&c)) k |= kMask;
  if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
  cache.push_back({&t, k});
  return k;
}

}  // namespace engine::ui::detail
