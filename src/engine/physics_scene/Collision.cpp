/*
 * Bad indices return one shared static point, so the reference never dangles.
 */
#include "engine/physics_scene/Collision.h"

namespace engine {

const ContactPoint& Collision::GetContact(int i) const {
  static const ContactPoint none{};
  return i >= 0 && i < int(contacts.size()) ? contacts[size_t(i)] : none;
}

}  // namespace engine
