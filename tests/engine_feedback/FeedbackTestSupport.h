#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackServices.h"
#include "engine/feedback/MaterialTarget.h"

namespace fbtest {

using namespace engine;
using namespace engine::feedback;

// Every service call, with the game time it came at.
struct Journal {
  struct Entry {
    std::string what;
    float at;
  };
  std::vector<Entry> entries;
  void note(std::string what) {
    entries.push_back({std::move(what), float(Engine::get().time().time())});
  }
  float timeOf(const std::string& what) const {
    for (auto& e : entries)
      if (e.what == what) return e.at;
    return -1.f;
  }
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.what);
    return out;
  }
};

struct RecordingShaker : ICameraShaker {
  Journal& j;
  explicit RecordingShaker(Journal& j) : j(j) {}
  void shake(const CameraShake& s) override { j.note("shake " + s.camera); }
};
struct RecordingSound : ISoundPlayer {
  Journal& j;
  explicit RecordingSound(Journal& j) : j(j) {}
  void playOneShot(std::string_view sound, float volume) override {
    j.note("sound " + std::string(sound) + " " + std::to_string(int(volume * 100)));
  }
};
struct RecordingHaptics : IHaptics {
  Journal& j;
  explicit RecordingHaptics(Journal& j) : j(j) {}
  void play(std::string_view preset) override { j.note("haptic " + std::string(preset)); }
};

// Stands for a renderer's material.
struct FakeMaterial : Component, IMaterialTarget {
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, glm::vec4, std::less<>> vectors;
  void setMaterialFloat(std::string_view p, float v) override { floats[std::string(p)] = v; }
  std::optional<float> materialFloat(std::string_view p) const override {
    auto it = floats.find(p);
    return it == floats.end() ? std::nullopt : std::optional<float>(it->second);
  }
  void setMaterialVector(std::string_view p, const glm::vec4& v) override {
    vectors[std::string(p)] = v;
  }
  std::optional<glm::vec4> materialVector(std::string_view p) const override {
    auto it = vectors.find(p);
    return it == vectors.end() ? std::nullopt : std::optional<glm::vec4>(it->second);
  }
};

struct FeedbackFixture : ::testing::Test {
  Engine engine;
  Journal journal;
  std::shared_ptr<RecordingShaker> shaker = std::make_shared<RecordingShaker>(journal);
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>(journal);
  std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>(journal);
  GameObject& hero = engine.scenes().activeScene()->createObject("Hero");
  FeedbackPlayer& player = hero.addComponent<FeedbackPlayer>();

  FeedbackFixture() {
    FeedbackServices::setCameraShaker(shaker);
    FeedbackServices::setSoundPlayer(sound);
    FeedbackServices::setHaptics(haptics);
    engine.step(1.f / 60);  // past the first frame: the clock reads 1/60
  }
  float now() const { return const_cast<Engine&>(engine).time().time(); }
  void runFor(float seconds) { engine.run(seconds, 1.f / 60); }
};

}  // namespace fbtest
