#pragma once
#include <memory>
#include <string>

#include "engine/core/Content.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics_scene/CapsuleCollider.h"
#include "fx/ParticlesPooling.h"
#include "player/HeroWorld.h"
#include "player/PlayerFeedbacks.h"

// Counts how often the feedback sequence it is added to plays.
struct CountingFeedback : engine::feedback::FeedbackElement {
  std::shared_ptr<int> plays = std::make_shared<int>(0);
  void play(engine::feedback::FeedbackContext&) override { ++*plays; }
};

// The hero's level in code (HeroWorld) with a particle pool, the track's templates at hand and a
// count of the hero's chaos-contact feedback.
struct TrackWorld : HeroWorld {
  ParticlesPooling* pool = nullptr;
  std::shared_ptr<int> chaosContacts;

  explicit TrackWorld(Options o = {}) : HeroWorld(o) {
    if (!o.codeLevel) return;
    pool = &engine.scenes().activeScene()->createObject("Pool").addComponent<ParticlesPooling>();
    if (pc)
      if (auto* f = pc->playerFeedbacks.get())
        if (auto* p = f->contactInChaosFormFeedback.get())
          chaosContacts = p->add<CountingFeedback>().plays;
  }

  // A copy of a content template, placed at `at`.
  engine::GameObject& spawn(const std::string& templateName, glm::vec3 at,
                            glm::vec3 euler = glm::vec3(0.f)) {
    auto tpl = engine.assets().findTemplate(templateName);
    EXPECT_TRUE(tpl) << "no template " << templateName;
    auto& g = engine::instantiate(*tpl);
    g.transform().setPosition(at);
    g.transform().setEulerAngles(euler);
    return g;
  }
  template <class T>
  T& spawnWith(const std::string& templateName, glm::vec3 at) {
    auto* c = spawn(templateName, at).getComponent<T>();
    EXPECT_NE(c, nullptr) << templateName;
    return *c;
  }
  engine::Collider& heroBody() { return *hero->getComponent<engine::CapsuleCollider>(); }
  int chaosContactCount() const { return chaosContacts ? *chaosContacts : -1; }
  int gold() { return asset<IntVariable>("Gold collected in the level")->Value(); }
  int keys() { return asset<IntVariable>("Keys collected in the level")->Value(); }
  void enterChaosForm(float seconds = 20.f) { pc->OnCollectedMushroom(seconds, 1.f); }
};
