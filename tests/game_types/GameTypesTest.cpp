/*
 * Checks that registering a type name twice is refused: components and assets go through a bare
 * TypeRegistry, while feedback elements and property animations go through the registry of a
 * running Engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/feedback/FeedbackKinds.h"
#include "engine/tween/scene/PropertyAnimations.h"
#include "game_types/GameTypes.h"

namespace {
// The empty play makes the type concrete, which is enough for create to build one.
struct Rumble : engine::feedback::FeedbackElement {
  void play(engine::feedback::FeedbackContext&) override {}
};
}  // namespace

TEST(GameTypesTest, EveryModuleRegistersWithoutTakingAnotherOnesName) {
  engine::TypeRegistry types;
  ASSERT_NO_THROW(registerGameTypes(types));
  for (const char* name : {"GameMaster", "PlayerController", "MeshRenderer", "FeedbackPlayer"})
    EXPECT_TRUE(types.hasComponent(name)) << name;
  for (const char* name : {"GameConfig", "DatabaseItem", "IntVariable"})
    EXPECT_TRUE(types.hasAsset(name)) << name;
}

TEST(GameTypesTest, RegisteringTwiceFailsAtStartUp) {
  engine::TypeRegistry types;
  registerGameTypes(types);
  EXPECT_THROW(registerGameTypes(types), std::logic_error);
}

TEST(GameTypesTest, ElementKindsCannotTakeABuiltInOrATakenName) {
  engine::Engine e;
  using engine::feedback::FeedbackKinds;
  // The test never adds "Haptic" itself, so the throw comes from a name the engine already holds.
  EXPECT_THROW(FeedbackKinds::add<Rumble>(e.types(), "Haptic"), std::logic_error);
  FeedbackKinds::add<Rumble>(e.types(), "Rumble");
  EXPECT_THROW(FeedbackKinds::add<Rumble>(e.types(), "Rumble"), std::logic_error);
  EXPECT_NE(FeedbackKinds::create("Rumble"), nullptr);
  EXPECT_EQ(FeedbackKinds::names().back(), "Rumble");
  {
    // create takes no engine argument; the Scope selects `other` until the block ends, and there
    // "Rumble" was never added.
    engine::Engine other;
    engine::Engine::Scope scope(other);
    EXPECT_EQ(FeedbackKinds::create("Rumble"), nullptr) << "kinds are per engine";
  }
  using engine::tween::PropertyAnimationKinds;
  EXPECT_THROW(PropertyAnimationKinds::add<engine::tween::ScaleAnimation>(e.types(), "Scale"),
               std::logic_error);
}
