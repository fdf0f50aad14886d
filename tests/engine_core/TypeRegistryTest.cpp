/*
 * Checks how TypeRegistry keeps names for components, assets and element kinds. Components and
 * assets share one set of names, whereas kinds have a separate set for each element base.
 * Registering a taken name throws, and looking up an unknown kind gives null or an empty list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {
struct Mover : Component {};
struct Other : Component {};
struct Config : Asset {};

struct Element {
  virtual ~Element() = default;
};
struct Shake : Element {};
struct Flash : Element {};
struct Animation {
  virtual ~Animation() = default;
};
struct Wobble : Animation {};
}  // namespace

TEST(TypeRegistryTest, ANameRegisteredTwiceIsAnErrorNamingIt) {
  struct Case {
    const char* name;
    // The first call must succeed; the second is the one that has to throw.
    std::function<void(TypeRegistry&)> first, second;
  };
  const std::vector<Case> cases = {
      {"component twice", [](TypeRegistry& t) { t.component<Mover>("Mover"); },
       [](TypeRegistry& t) { t.component<Other>("Mover"); }},
      {"asset twice", [](TypeRegistry& t) { t.asset<Config>("Mover"); },
       [](TypeRegistry& t) { t.asset<Config>("Mover"); }},
      {"an asset under a component's name", [](TypeRegistry& t) { t.component<Mover>("Mover"); },
       [](TypeRegistry& t) { t.asset<Config>("Mover"); }},
      {"element kind twice", [](TypeRegistry& t) { t.kind<Element, Shake>("Mover"); },
       [](TypeRegistry& t) { t.kind<Element, Flash>("Mover"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh registry for each case, since all of them use the name "Mover" and would collide
    // with one another.
    TypeRegistry types;
    c.first(types);
    try {
      c.second(types);
      // Reached only when the second registration did not throw.
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
      // The quotes are part of the search, so the message has to show the name in quotes.
      EXPECT_NE(std::string(e.what()).find("\"Mover\""), std::string::npos) << e.what();
    }
  }
}

TEST(TypeRegistryTest, ElementKindsAreKeptPerElementBaseInRegistrationOrder) {
  TypeRegistry types;
  types.kind<Element, Shake>("Shake");
  types.kind<Element, Flash>("Flash");
  types.kind<Animation, Wobble>("Shake");  // another base: its own names
  EXPECT_EQ(types.kindNames<Element>(), (std::vector<std::string>{"Shake", "Flash"}));
  EXPECT_EQ(types.kindNames<Animation>(), (std::vector<std::string>{"Shake"}));
  auto flash = types.createKind<Element>("Flash");
  ASSERT_NE(flash, nullptr);
  EXPECT_NE(dynamic_cast<Flash*>(flash.get()), nullptr);
  // Goes from an object held by its base back to the name its actual type was registered under.
  EXPECT_EQ(types.kindName<Element>(*flash), "Flash");
  // Kinds are found by registered name, not by type name, and no Element kind is called "Wobble".
  EXPECT_EQ(types.createKind<Element>("Wobble"), nullptr);
  // Wobble was registered as a kind, never as a base, so asking for its kinds gives an empty list
  // rather than an error.
  EXPECT_TRUE(types.kindNames<Wobble>().empty());
}
