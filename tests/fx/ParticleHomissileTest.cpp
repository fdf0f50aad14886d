#include "FxTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "fx/ParticleHomissile.h"

namespace fxtest {
namespace {

using engine::Particle;
using engine::ParticleSimulationSpace;
using engine::ParticleSystem;

struct Homing : FxTest {
  engine::GameObject& object = scene.createObject("Coins");
  ParticleSystem& ps = object.addComponent<ParticleSystem>();
  ParticleHomissile* homing = nullptr;
  int completions = 0;

  // A flight still under way completes when its component is destroyed, which the base
  // fixture does after this one's members are gone: the callback must not outlive them.
  ~Homing() override {
    if (homing) homing->onCompleteHome = nullptr;
  }

  // Still particles at the given simulation-space points, then the homing component.
  void setUp(ParticleSimulationSpace space, std::vector<glm::vec3> at, float force, float delay) {
    ps.playOnAwake = false;
    ps.rateOverTime = 0.f;
    ps.simulationSpace = space;
    object.setActive(false);  // fields are set before it is enabled, as content does
    auto& h = object.addComponent<ParticleHomissile>();
    h.Force = force;
    h.delay = delay;
    h.destination = {4.f, 0.f};
    h.onCompleteHome = [this] { ++completions; };
    homing = &h;
    object.setActive(true);
    std::vector<Particle> list;
    for (auto p : at) {
      Particle x;
      x.position = p;
      x.startLifetime = x.remainingLifetime = 100.f;
      list.push_back(x);
    }
    ps.setParticles(list);
  }
};

TEST_F(Homing, Force2From4UnitsTakes2SecondsAndCompletesOnceWhenTheFirstArrives) {
  setUp(ParticleSimulationSpace::World, {{0.f, 0.f, 0.f}, {-4.f, 0.f, 0.f}}, 2.f, 0.5f);
  int frame = 0, runningFrom = -1, completedAt = -1;
  while (frame < 400) {
    engine.step(kDt);
    ++frame;
    if (homing->IsRunning && runningFrom < 0) runningFrom = frame;
    if (completions > 0 && completedAt < 0) completedAt = frame;
    if (runningFrom > 0 && frame == runningFrom + 63) {  // one second of homing
      ASSERT_EQ(ps.particleCount(), 2);
      EXPECT_NEAR(ps.particles()[0].position.x, 2.f, 1e-4f);   // half-way
      EXPECT_NEAR(ps.particles()[1].position.x, -2.f, 1e-4f);  // a quarter of its 8 units
    }
  }
  EXPECT_EQ(runningFrom, 32);  // after the 0.5 s delay
  ASSERT_GT(completedAt, 0);
  EXPECT_FLOAT_EQ((completedAt - runningFrom + 1) * kDt, 2.f);
  EXPECT_TRUE(homing->CompleteHome);
  EXPECT_EQ(completions, 1);         // the second particle's arrival at 4 s calls nobody
  EXPECT_EQ(ps.particleCount(), 0);  // both died on arrival
}

TEST_F(FxTest, HomingDestinationsAreTakenIntoTheSimulationSpace) {
  struct Case {
    const char* name;
    ParticleSimulationSpace space;
  };
  for (const Case c : {Case{"local", ParticleSimulationSpace::Local},
                       Case{"world", ParticleSimulationSpace::World},
                       Case{"custom", ParticleSimulationSpace::Custom}}) {
    SCOPED_TRACE(c.name);
    auto& space = scene.createObject("Space");
    space.transform().setPosition({-3.f, 1.f, 0.f});
    space.transform().setEulerAngles({0.f, 0.f, 90.f});
    auto& obj = scene.createObject("Coins");
    obj.transform().setPosition({10.f, 0.f, 0.f});
    obj.transform().setEulerAngles({0.f, 0.f, 30.f});
    auto& ps = obj.addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0.f;
    ps.simulationSpace = c.space;
    ps.customSimulationSpace = space.transformRef();
    Particle p;
    p.startLifetime = p.remainingLifetime = 100.f;
    ps.setParticles({p});  // at the origin of the simulation space
    const glm::mat4 toWorld = ps.simulationToWorld();
    auto& target = scene.createObject("Counter");
    target.transform().setPosition(glm::vec3(toWorld * glm::vec4(0.f, 4.f, 0.f, 1.f)));
    auto& homing = obj.addComponent<ParticleHomissile>();
    homing.Force = 2.f;
    homing.Target = target.transformRef();
    int completions = 0;
    homing.onCompleteHome = [&] { ++completions; };

    frames(64);  // one second of homing: half-way
    ASSERT_EQ(ps.particleCount(), 1);
    const glm::vec3 expected = glm::vec3(toWorld * glm::vec4(0.f, 2.f, 0.f, 1.f));
    const glm::vec3 at = glm::vec3(toWorld * glm::vec4(ps.particles()[0].position, 1.f));
    EXPECT_NEAR(glm::distance(at, expected), 0.f, 1e-4f);
    frames(64);
    EXPECT_EQ(completions, 1);
    engine.destroyImmediate(obj);
    engine.destroyImmediate(space);
    engine.destroyImmediate(target);
  }
}

TEST_F(Homing, EnablingAgainWaitsAgainButKeepsItsProgress) {
  setUp(ParticleSimulationSpace::World, {{0.f, 0.f, 0.f}}, 1.f, 0.25f);
  frames(16 + 32);  // running for half a second
  ASSERT_TRUE(homing->IsRunning);
  const float sample = homing->curentSample;
  EXPECT_FLOAT_EQ(sample, 33 * kDt);
  homing->setEnabled(false);
  homing->setEnabled(true);
  EXPECT_FALSE(homing->IsRunning);
  EXPECT_EQ(homing->curentSample, sample);
  frames(15);
  EXPECT_FALSE(homing->IsRunning);
  EXPECT_EQ(homing->curentSample, sample);
  frames(1);
  EXPECT_TRUE(homing->IsRunning);
}

TEST_F(Homing, ParticlesBornDuringTheFlightStartFromWhereTheyAre) {
  setUp(ParticleSimulationSpace::World, {{0.f, 0.f, 0.f}}, 2.f, 0.f);
  frames(33);  // half a second of homing
  std::vector<Particle> list;
  ps.getParticles(list);
  Particle late;
  late.position = {0.f, 4.f, 0.f};
  late.startLifetime = late.remainingLifetime = 100.f;
  list.push_back(late);
  ps.setParticles(list);
  frames(1);
  ASSERT_EQ(ps.particleCount(), 2);
  // Already 0.5 s into the flight: it starts a quarter of the way along its own line.
  const float d = glm::length(glm::vec2(4.f, -4.f));
  const float t = homing->curentSample * 2.f / d;
  EXPECT_NEAR(ps.particles()[1].position.x, 4.f * t, 1e-4f);
  EXPECT_NEAR(ps.particles()[1].position.y, 4.f - 4.f * t, 1e-4f);
}

}  // namespace
}  // namespace fxtest
