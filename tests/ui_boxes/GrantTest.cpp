#include "ui/boxes/MetaBoxHelpers.h"
#include "ui_boxes/BoxesWorld.h"

using namespace boxestest;
using namespace Runner::Core::UI;

namespace {

// Gold and keys are counted when their flight lands; with no reward box to fly them, at once.
TEST(GrantWithFlightTest, TheFlightCountsOnLandingOrAtOnceWithoutAFlyer) {
  BoxesWorld b;
  int counted = 0;
  RewardEvent e;
  e.onFinishMove = [&] { ++counted; };
  GrantWithFlight(e);
  EXPECT_EQ(counted, 0);  // flying
  ASSERT_EQ(b.rewards.size(), 1u);
  b.land();
  EXPECT_EQ(counted, 1);
  EventBus::Unregister<RewardEvent>(&b);
  GrantWithFlight(e);
  EXPECT_EQ(counted, 2);
}

}  // namespace
