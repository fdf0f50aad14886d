#pragma once

#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/detail/BodyRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class btDispatcher;

namespace engine::physics::detail {

// Remembers which pairs of bodies touched after the last step and turns the differences into
// enter and exit events.
class ContactTracker {
 public:
  using Records = std::vector<std::unique_ptr<BodyRecord>>;

  explicit ContactTracker(const Records& records) : records_(records) {}

  // Reads every contact manifold left by a step and appends the events of the changes.
  void update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& out);

  // The body in `slot` leaves the simulation (removed or disabled): its pairs end now. Exits are
  // reported, except to a trigger that is itself the one leaving.
  void bodyLeaving(std::uint32_t slot, std::vector<PhysicsEvent>& out);

  std::size_t touchingCount() const { return touching_.size(); }

 private:
  struct Pair {
    std::uint64_t key = 0;  // lower slot << 32 | higher slot
    std::uint32_t a = 0;    // the trigger, for trigger pairs
    std::uint32_t b = 0;
    bool trigger = false;
    bool aTrigger = false;
    bool bTrigger = false;
  };
  struct Candidate {
    Pair pair;
    std::array<ContactPoint, PhysicsEvent::kMaxContacts> contacts{};
    std::uint8_t contactCount = 0;
  };

  void collect(btDispatcher& dispatcher);
  PhysicsEvent makeEvent(PhysicsEventType type, std::uint32_t a, std::uint32_t b) const;

  const Records& records_;
  std::vector<Pair> touching_;  // sorted by key
  std::vector<Candidate> candidates_;
};

}  // namespace engine::physics::detail
