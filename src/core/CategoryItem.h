#pragma once
#include "core/BaseAbstractItem.h"

namespace Runner::Core {

// An item's category: "Character", "Hat", "Weapon" or "Common".
class CategoryItem : public BaseAbstractItem {};

}  // namespace Runner::Core
