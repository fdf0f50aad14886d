/*
 * Drives particle systems inside a real engine by stepping it in fixed frames, then checks counts,
 * positions, play states and the quads collected for drawing. A test builds an emitter, sets its
 * fields, advances time with run and reads the result from the system or from the render list. The
 * emitter starts silent, so what a test counts comes from the bursts or rate it sets itself. Shape
 * sampling is tested without an engine, from a random source alone, and the last tests build
 * systems from JSON content.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleRenderList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlesTypes.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 64.f;  // exact in binary, so frame counts land on whole seconds

// GoogleTest builds a new fixture for each test, so objects, time scale and random seed do not
// carry over. The engine must stay declared before scene, because members are initialised in
// declaration order and scene is bound through it.
struct Particles : ::testing::Test {
  Engine engine;
  Scene& scene = *engine.scenes().activeScene();

  // A still emitter that only bursts: no rate, no speed, long-lived particles.
  ParticleSystem& emitter(const std::string& name = "Fx") {
    // Tests change these fields after the component is added, so a system has to take its settings
    // when it is stepped, not when it is added. The lifetime of 100 seconds outlasts the runs
    // here, so nothing dies unless a test shortens it.
    auto& ps = scene.createObject(name).addComponent<ParticleSystem>();
    ps.rateOverTime = 0.f;
    ps.startSpeed = 0.f;
    ps.startLifetime = 100.f;
    ps.shape.type = ParticleShapeType::Point;
    return ps;
  }
  // Rounds to the nearest whole frame, so the time simulated can differ a little from the time
  // asked for: 0.98 s is 62.72 frames and runs 63, or 0.984 s, while 0.1 s runs 6 frames, or 0.094
  // s.
  void run(float seconds) {
    const int frames = int(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }
  // Collects over the whole engine, not one system, so a test with several emitters gets their
  // quads in one list.
  std::vector<ParticleQuadData> quads() {
    std::vector<ParticleQuadData> out;
    ParticleRenderList::collect(engine, out);
    return out;
  }
};

struct BurstCase {
  const char* name;
  // Values in a burst are its time, its count, its number of cycles and the interval between
  // cycles. Zero cycles means it repeats until the duration ends.
  std::vector<ParticleBurst> bursts;
  float duration;
  bool looping;
  int maxParticles;
  float runFor;
  int expected;
};

// With zero cycles, a start of 0.5 and an interval of 0.25, a burst fires at 0.5 and 0.75; the one
// due at 1.0 meets the end of the duration, so 2 x 4 = 8. The looping case runs 2.5 loops and
// fires at 0, 1 and 2 s, giving 15. The capped case asks for 50 and stops at maxParticles, 20.
TEST_F(Particles, BurstsEmitTheirCountsAtTheirTimes) {
  const std::vector<BurstCase> cases = {
      {"one at start", {{0.f, 12, 1, 0.f}}, 5.f, false, 1000, 0.25f, 12},
      {"not yet due", {{1.f, 12, 1, 0.f}}, 5.f, false, 1000, 0.98f, 0},
      {"due", {{1.f, 12, 1, 0.f}}, 5.f, false, 1000, 1.02f, 12},
      {"three cycles", {{0.5f, 4, 3, 0.25f}}, 5.f, false, 1000, 2.f, 12},
      {"cycles past the duration are dropped", {{0.5f, 4, 0, 0.25f}}, 1.f, false, 1000, 2.f, 8},
      {"each loop", {{0.f, 5, 1, 0.f}}, 1.f, true, 1000, 2.5f, 15},
      {"two bursts", {{0.f, 3, 1, 0.f}, {0.5f, 2, 1, 0.f}}, 1.f, false, 1000, 1.f, 5},
      {"capped", {{0.f, 50, 1, 0.f}}, 1.f, false, 20, 0.5f, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& ps = emitter(c.name);
    ps.bursts = c.bursts;
    ps.duration = c.duration;
    ps.looping = c.looping;
    ps.maxParticles = c.maxParticles;
    run(c.runFor);
    EXPECT_EQ(ps.particleCount(), c.expected);
    // The cases share one engine, so a finished system is removed before the next one is stepped.
    engine.destroyImmediate(ps.gameObject());
  }
}

// At 16 per second a frame of 1/64 s earns a quarter of a particle, so the fraction has to be
// carried from frame to frame. The second run checks that it is carried on across calls: 16 + 8 =
// 24.
TEST_F(Particles, RateOverTimeEmitsEvenly) {
  auto& ps = emitter();
  ps.rateOverTime = 16.f;
  run(1.f);
  EXPECT_EQ(ps.particleCount(), 16);
  run(0.5f);
  EXPECT_EQ(ps.particleCount(), 24);
}

// Emission ends at 0.5 s but the particles live for 1 s, so the system goes on playing without
// emitting until the last one dies.
TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetimeAndAOneShotThenStops) {
  auto& ps = emitter();
  ps.looping = false;
  ps.duration = 0.5f;
  ps.startLifetime = 1.f;
  ps.bursts = {{0.f, 5, 1, 0.f}};
  run(0.9375f);
  EXPECT_EQ(ps.particleCount(), 5);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());  // past its duration
  // After 60 frames 1 - 60/64 = 0.0625 s is left. The tolerance is far below one frame, so
  // particles must age from the very first step.
  EXPECT_NEAR(ps.particles()[0].remainingLifetime, 0.0625f, 1e-5f);
  // Three more frames make 63, one short of the lifetime. The frame after that brings the
  // remaining time to zero, which already counts as dead.
  run(0.0625f - kDt);
  EXPECT_EQ(ps.particleCount(), 5);
  run(kDt);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isAlive());
  ps.play();
  run(0.1f);
  EXPECT_EQ(ps.particleCount(), 5);  // a finished one-shot plays again from its start
}

// A plain stop ends emission and leaves the particles to live out their time, so the system is
// alive but not playing. Clearing removes them at once, with no step in between.
TEST_F(Particles, StopKeepsLiveParticlesUnlessToldToClear) {
  auto& ps = emitter();
  ps.rateOverTime = 32.f;
  run(0.5f);
  const int before = ps.particleCount();
  ASSERT_GT(before, 0);
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive());
  run(0.5f);
  EXPECT_EQ(ps.particleCount(), before);  // no more emitted, none died yet
  ps.stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, PauseFreezesAndPlayResumes) {
  auto& ps = emitter();
  ps.startSpeed = 1.f;
  ps.bursts = {{0.f, 1, 1, 0.f}};
  run(0.5f);
  ps.pause();
  // Taken by value, since a reference would follow the particle and the comparison below would
  // always pass.
  const glm::vec3 at = ps.particles()[0].position;
  run(0.5f);
  EXPECT_EQ(ps.particles()[0].position, at);
  ps.play();
  run(0.5f);
  // Half a second before the pause and half after it at speed 1 give 1 unit along +Z, the
  // direction a point shape emits in. Had the paused time counted, it would be 1.5.
  EXPECT_NEAR(ps.particles()[0].position.z, 1.f, 1e-3f);
}

// The emitters release one particle at the origin and are moved afterwards, so the simulation
// space alone decides where that particle ends up. The first emitter keeps the default space,
// which is the local one.
TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
  auto& local = emitter("Local");
  auto& world = emitter("World");
  world.simulationSpace = ParticleSimulationSpace::World;
  auto& customSpace = scene.createObject("Space");
  auto& custom = emitter("Custom");
  custom.simulationSpace = ParticleSimulationSpace::Custom;
  custom.customSimulationSpace = customSpace.transformRef();
  for (auto* ps : {&local, &world, &custom}) ps->bursts = {{0.f, 1, 1, 0.f}};
  run(0.1f);
  for (auto* ps : {&local, &world, &custom}) ps->transform().setPosition({10.f, 0.f, 0.f});
  customSpace.transform().setPosition({0.f, 3.f, 0.f});
  run(0.1f);

  // Stored positions are in simulation space, so they must go through simulationToWorld before
  // systems with different spaces can be compared.
  auto worldPos = [](const ParticleSystem& ps) {
    return glm::vec3(ps.simulationToWorld() * glm::vec4(ps.particles().at(0).position, 1.f));
  };
  EXPECT_EQ(worldPos(local), glm::vec3(10.f, 0.f, 0.f));
  EXPECT_EQ(worldPos(world), glm::vec3(0.f));
  EXPECT_EQ(worldPos(custom), glm::vec3(0.f, 3.f, 0.f));  // goes with the custom space only
  EXPECT_EQ(world.particles()[0].position, glm::vec3(0.f));

  // The render list gives the same world positions.
  auto list = quads();
  ASSERT_EQ(list.size(), 3u);
  std::vector<glm::vec3> drawn;
  for (auto& q : list) drawn.push_back(q.position);
  // Looks the positions up in any order, so the test does not depend on which system is collected
  // first.
  for (auto p : {glm::vec3(10, 0, 0), glm::vec3(0), glm::vec3(0, 3, 0)})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), p), drawn.end());
}

// The particle moves along +Z in its own space, and the emitter's turn is applied when the
// position is taken to world space. Speed 2 for 1 s should therefore give about 2 units along
// world X.
TEST_F(Particles, LocalSpaceVelocityTurnsWithTheEmitter) {
  auto& ps = emitter();
  ps.startSpeed = 2.f;
  ps.bursts = {{0.f, 1, 1, 0.f}};
  ps.transform().setEulerAngles({0.f, 90.f, 0.f});  // +Z now points along world +X
  run(1.f);
  const glm::vec3 w =
      glm::vec3(ps.simulationToWorld() * glm::vec4(ps.particles()[0].position, 1.f));
  EXPECT_NEAR(w.x, 2.f, 0.05f);
  EXPECT_NEAR(w.z, 0.f, 1e-3f);
}

TEST_F(Particles, GravityPullsDownInWorldSpaceWhateverTheEmittersTurn) {
  auto& ps = emitter();
  ps.gravityModifier = 1.f;
  ps.bursts = {{0.f, 1, 1, 0.f}};
  ps.transform().setEulerAngles({90.f, 0.f, 0.f});
  run(1.f);
  // The 3x3 part of the matrix leaves out the translation, which must not affect a velocity.
  const glm::vec3 v = glm::mat3(ps.simulationToWorld()) * ps.particles()[0].velocity;
  // One frame of gravity is about 0.15, well above the tolerance, so the pull has to act in all 64
  // frames.
  EXPECT_NEAR(v.y, -9.81f, 0.01f);
  EXPECT_NEAR(v.x, 0.f, 1e-3f);
  EXPECT_NEAR(v.z, 0.f, 1e-3f);
}

// Curves are read at normalised age and multiply the start values. After 1 s of a 2 s life the age
// is 0.5, so size is 2 x 0.5 = 1, red is 1 x 0.5 and green is 0.5 x 1. The start size itself must
// stay untouched, or the curve would be applied again on top of its own result.
TEST_F(Particles, SizeAndColourFollowTheirLifetimeCurves) {
  auto& ps = emitter();
  ps.startLifetime = 2.f;
  ps.startSize = 2.f;
  ps.startColour = glm::vec4(1.f, 0.5f, 1.f, 1.f);
  ps.sizeOverLifetime.keys = {{0.f, 1.f}, {1.f, 0.f}};
  ps.colourOverLifetime.keys = {{0.f, glm::vec4(1.f)}, {1.f, glm::vec4(0.f, 1.f, 1.f, 0.f)}};
  ps.bursts = {{0.f, 1, 1, 0.f}};
  run(1.f);
  const Particle& p = ps.particles().at(0);
  EXPECT_NEAR(p.normalizedAge(), 0.5f, 1e-4f);
  EXPECT_NEAR(p.size, 1.f, 1e-3f);
  EXPECT_EQ(p.startSize, 2.f);
  EXPECT_NEAR(p.colour.r, 0.5f, 1e-3f);
  EXPECT_NEAR(p.colour.g, 0.5f, 1e-3f);
  EXPECT_NEAR(p.colour.a, 0.5f, 1e-3f);
  auto list = quads();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NEAR(list[0].size, 1.f, 1e-3f);
}

TEST_F(Particles, RandomStartValuesStayInTheirRanges) {
  // A fixed seed makes the spread checked at the end repeatable.
  engine.random().setSeed(7);
  auto& ps = emitter();
  ps.startLifetime = FloatRange(1.f, 2.f);
  ps.startSize = FloatRange(0.5f, 0.75f);
  ps.startColour = ColourRange(glm::vec4(0.f), glm::vec4(1.f));
  ps.bursts = {{0.f, 200, 1, 0.f}};
  run(kDt);
  // Both begin outside the range of 0.5 to 0.75, so the first particle replaces them.
  float lo = 10.f, hi = 0.f;
  for (auto& p : ps.particles()) {
    EXPECT_GE(p.startLifetime, 1.f);
    EXPECT_LE(p.startLifetime, 2.f);
    EXPECT_GE(p.startSize, 0.5f);
    EXPECT_LE(p.startSize, 0.75f);
    lo = std::min(lo, p.startSize);
    hi = std::max(hi, p.startSize);
  }
  EXPECT_LT(lo, 0.55f);  // really spread, not a constant
  EXPECT_GT(hi, 0.7f);
}

struct ShapeCase {
  const char* name;
  ParticleShape shape;
  // Tells whether one sample fits the shape. The unit length of the direction is checked
  // separately in the loop, so predicates may rely on it.
  std::function<bool(const ParticleShape::Sample&)> holds;
};

TEST(ParticleShapeTest, SamplesStayInsideTheirShapes) {
  Random r(3);
  auto sphere = ParticleShape{};
  sphere.type = ParticleShapeType::Sphere;
  sphere.radius = 2.f;
  auto shell = sphere;
  // Zero thickness keeps samples on the surface, where the untouched sphere fills its volume.
  shell.radiusThickness = 0.f;
  auto cone = ParticleShape{};
  cone.type = ParticleShapeType::Cone;
  cone.radius = 0.f;
  cone.angle = 30.f;
  // Copies the cone, so it keeps the 30 degree angle and differs just in having a base to emit
  // from.
  auto disc = cone;
  disc.radius = 1.f;
  auto box = ParticleShape{};
  box.type = ParticleShapeType::Box;
  box.boxSize = {2.f, 4.f, 6.f};
  auto point = ParticleShape{};
  point.type = ParticleShapeType::Point;
  point.position = {1.f, 2.f, 3.f};
  // For a unit direction, z is the cosine of its angle to the axis, so lying within 30 degrees
  // means z is at least about 0.866. The small slack absorbs rounding.
  const float cos30 = std::cos(glm::radians(30.f)) - 1e-4f;
  const std::vector<ShapeCase> cases = {
      {"sphere volume", sphere,
       [](auto& s) {
         // A direction should point straight out from the centre. Samples almost at the centre
         // skip that check, because normalising a vector near zero gives no usable direction.
         return glm::length(s.position) <= 2.f + 1e-4f &&
                (glm::length(s.position) < 1e-4f ||
                 glm::dot(glm::normalize(s.position), s.direction) > 0.999f);
       }},
      {"sphere surface", shell,
       [](auto& s) { return std::abs(glm::length(s.position) - 2.f) < 1e-3f; }},
      {"cone from a point", cone,
       [&](auto& s) { return s.position == glm::vec3(0.f) && s.direction.z >= cos30; }},
      {"cone from a disc", disc,
       [&](auto& s) {
         return std::abs(s.position.z) < 1e-6f &&
                glm::length(glm::vec2(s.position)) <= 1.f + 1e-4f && s.direction.z >= cos30;
       }},
      {"box", box,
       [](auto& s) {
         // boxSize holds full edge lengths, so 2, 4, 6 allows 1, 2 and 3 either side of the
         // centre.
         return std::abs(s.position.x) <= 1.f && std::abs(s.position.y) <= 2.f &&
                std::abs(s.position.z) <= 3.f && s.direction == glm::vec3(0, 0, 1);
       }},
      {"point", point,
       [](auto& s) {
         return s.position == glm::vec3(1, 2, 3) && s.direction == glm::vec3(0, 0, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int bad = 0;
    for (int i = 0; i < 500; ++i) {
      const auto s = c.shape.sample(r);
      // Counts misses instead of asserting on each sample, so a broken shape reports one failure
      // and not hundreds.
      if (std::abs(glm::length(s.direction) - 1.f) > 1e-4f || !c.holds(s)) ++bad;
    }
    EXPECT_EQ(bad, 0);
  }
}

// getParticles fills a separate list, and edits to it take effect through setParticles. A particle
// written with no lifetime left must vanish from drawing before the next step has run.
TEST_F(Particles, WrittenParticlesAreWhatIsSimulatedAndDrawn) {
  auto& ps = emitter();
  ps.bursts = {{0.f, 3, 1, 0.f}};
  run(kDt);
  std::vector<Particle> list;
  ASSERT_EQ(ps.getParticles(list), 3);
  list[0].position = {5.f, 6.f, 7.f};
  list[1].remainingLifetime = 0.f;  // killed by effect code
  list[2].velocity = {0.f, 1.f, 0.f};
  ps.setParticles(list);
  auto drawn = quads();
  ASSERT_EQ(drawn.size(), 2u);  // the killed one is not drawn
  EXPECT_EQ(drawn[0].position, glm::vec3(5.f, 6.f, 7.f));
  run(1.f);
  ASSERT_EQ(ps.particleCount(), 2);
  EXPECT_EQ(ps.particles()[0].position, glm::vec3(5.f, 6.f, 7.f));
  // This was list[2]: the dead particle was removed and the order of the others kept. Its written
  // velocity of 1 carried it 1 unit in 1 s.
  EXPECT_NEAR(ps.particles()[1].position.y, 1.f, 1e-3f);
  EXPECT_NE(ps.particles()[0].id, ps.particles()[1].id);
}

// With a time scale of 0 the scaled system gets no time at all, while the other still counts the
// full second and emits 16.
TEST_F(Particles, UnscaledSystemsIgnoreTheTimeScale) {
  auto& scaled = emitter("Scaled");
  auto& unscaled = emitter("Unscaled");
  unscaled.useUnscaledTime = true;
  for (auto* ps : {&scaled, &unscaled}) ps->rateOverTime = 16.f;
  engine.time().setTimeScale(0.f);
  run(1.f);
  EXPECT_EQ(scaled.particleCount(), 0);
  EXPECT_EQ(unscaled.particleCount(), 16);
}

TEST_F(Particles, ChildrenPlayAndStopWithTheirParent) {
  auto& parent = emitter("Parent");
  parent.playOnAwake = false;
  // Created by hand, since the emitter helper makes objects without a parent, and the parent link
  // is what passes play and stop down.
  auto& childObj = scene.createObject("Child", &parent.transform());
  auto& child = childObj.addComponent<ParticleSystem>();
  child.playOnAwake = false;
  child.rateOverTime = 0.f;
  child.bursts = {{0.f, 2, 1, 0.f}};
  parent.stop();
  EXPECT_FALSE(child.isPlaying());
  parent.play();
  EXPECT_TRUE(child.isPlaying());
  run(0.1f);
  EXPECT_EQ(child.particleCount(), 2);
  // Passing false limits the call to this system. The child's particles therefore survive, and
  // isAlive gives different answers with and without children.
  parent.stop(false);
  EXPECT_FALSE(parent.isAlive(false));  // the parent itself neither plays nor has particles
  EXPECT_TRUE(parent.isAlive());        // its child still has some
  parent.stop();
  EXPECT_FALSE(child.isPlaying());
}

// Deactivating clears at once, without a step. On reactivation playOnAwake, left at its default,
// starts the system from the beginning, so the burst fires again and the count is 4, not 8.
TEST_F(Particles, DisablingClearsAndEnablingPlaysAgainOnAwake) {
  auto& ps = emitter();
  ps.bursts = {{0.f, 4, 1, 0.f}};
  run(0.1f);
  ps.gameObject().setActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(quads().empty());
  ps.gameObject().setActive(true);
  EXPECT_TRUE(ps.isPlaying());
  run(0.1f);
  EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(Particles, ContentFieldsReadAndCopiesKeepThem) {
  // The component type has to be registered before a template that names it is instantiated.
  registerParticlesTypes(engine.types());
  auto t = parseTemplate("Sparks", "sparks.json", R"({
    "name": "Sparks",
    "components": [{
      "type": "ParticleSystem", "duration": 2, "looping": false,
      "startLifetime": {"min": 1, "max": 3}, "startSpeed": {"constant": 4}, "startSize": {"min": 0.5},
      "startColour": {"constant": [1, 0, 0, 1]}, "simulationSpace": "World",
      "rateOverTime": 0, "bursts": [{"time": 0.25, "count": 7}],
      "shape": {"type": "Sphere", "radius": 0.5},
      "sizeOverLifetime": {"keys": [{"t": 1, "v": 0}, {"t": 0, "v": 1}]},
      "additive": true, "texture": "spark.png"
    }]
  })");
  auto& obj = instantiate(*t);
  auto* ps = obj.getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->startLifetime.min, 1.f);
  EXPECT_EQ(ps->startLifetime.max, 3.f);
  EXPECT_TRUE(ps->startSpeed.isConstant());
  EXPECT_EQ(ps->startSpeed.min, 4.f);
  // A range given with just a min reads as a constant, so max becomes 0.5 as well.
  EXPECT_TRUE(ps->startSize.isConstant());
  EXPECT_EQ(ps->startSize.max, 0.5f);
  EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
  EXPECT_EQ(ps->shape.type, ParticleShapeType::Sphere);
  ASSERT_EQ(ps->sizeOverLifetime.keys.size(), 2u);
  EXPECT_EQ(ps->sizeOverLifetime.keys[0].time, 0.f);  // sorted on reading

  // Copies the live object rather than the template, so the fields must survive both reading and
  // cloning.
  auto& copy = instantiate(obj);
  auto* cps = copy.getComponent<ParticleSystem>();
  ASSERT_NE(cps, nullptr);
  ASSERT_EQ(cps->bursts.size(), 1u);
  EXPECT_EQ(cps->bursts[0].count, 7);
  EXPECT_EQ(cps->startLifetime.max, 3.f);
  EXPECT_TRUE(cps->additive);
  EXPECT_EQ(cps->texture, "spark.png");
  run(0.5f);
  EXPECT_EQ(cps->particleCount(), 7);
  auto drawn = quads();
  // Original and copy each fire their burst of 7 at 0.25 s, and with lifetimes of at least 1 s
  // none has died by 0.5 s.
  ASSERT_EQ(drawn.size(), 14u);
  EXPECT_TRUE(drawn[0].additive);
  EXPECT_EQ(drawn[0].colour, glm::vec4(1, 0, 0, 1));
}

// An unknown enum value must raise an error that gives both the source file and the dotted path of
// the field, so that an author can find it.
TEST_F(Particles, MalformedContentNamesTheField) {
  registerParticlesTypes(engine.types());
  auto t = parseTemplate("Bad", "bad.json", R"({
    "name": "Bad", "components": [{"type": "ParticleSystem", "shape": {"type": "Star"}}]
  })");
  try {
    instantiate(*t);
    FAIL() << "expected a content error";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find("shape.type"), std::string::npos) << what;
  }
}

}  // namespace
