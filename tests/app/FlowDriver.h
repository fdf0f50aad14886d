#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/HomeScript.h"

// Drives the game the way a player does, one frame at a time: a list of steps, each waiting for
// a condition and then acting (a tap, a check). The app calls it before every frame.
namespace flow_driver {

// A save folder of the test's own, empty at the start.
inline std::filesystem::path freshSaveDir(const std::string& tag) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   (tag + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// An object by its path from a root of any loaded scene ("UI/Home Screen/Level Title").
inline engine::GameObject* find(const std::string& path) {
  auto* e = engine::Engine::current();
  if (!e) return nullptr;
  const auto slash = path.find('/');
  for (auto* s : e->scenes().allScenes())
    for (auto& r : s->roots()) {
      if (r->name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return r.get();
      if (auto* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

// Where an element's pivot shows in the window.
inline glm::vec2 windowPointOf(const engine::GameObject& obj) {
  auto* rt = obj.getComponent<engine::ui::RectTransform>();
  auto* canvas = rt ? rt->rootCanvas() : nullptr;
  if (!rt || !canvas) return {-1.f, -1.f};
  return canvas->designToWindow(rt->designPivot());
}

// The home screen is up over a level that has started (its tap area is waiting).
inline bool homeScreenShown() {
  auto* home = Runner::Core::HomeScript::Instance();
  return home && home->container && home->container->activeInHierarchy() &&
         home->checkingTapToPlayBtn && home->checkingTapToPlayBtn->activeInHierarchy();
}

// The loading cover is open and lets touches through.
inline bool coverOpen() {
  auto* cover = find("UI/Loading Cover");
  auto* image = cover ? cover->getComponent<engine::ui::Image>() : nullptr;
  return image && !image->enabled();
}

class Driver {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void(engine::input::Input&)> act;
  };

  void then(std::string what, std::function<bool()> ready,
            std::function<void(engine::input::Input&)> act = {}) {
    steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  }
  // A finger down and up on a point (window pixels) over two frames.
  void tap(std::string what, std::function<glm::vec2()> where) {
    auto at = std::make_shared<glm::vec2>();
    then(
        what, [] { return true; },
        [at, where](engine::input::Input& in) {
          *at = where();
          in.push(engine::input::InputEvent::touchDown(3, *at));
        });
    then(
        what + " (lift)", [] { return true; },
        [at](engine::input::Input& in) { in.push(engine::input::InputEvent::touchUp(3, *at)); });
  }
  void tapOn(const std::string& path) {
    tap("tap on " + path, [path] {
      auto* obj = find(path);
      return obj ? windowPointOf(*obj) : glm::vec2(-1.f);
    });
  }
  void waitFrames(int n) {
    auto left = std::make_shared<int>(n);
    then("wait " + std::to_string(n) + " frames", [left] { return --*left <= 0; });
  }

  // Called before each frame; true once every step has run.
  bool step(long long frame, engine::input::Input& in) {
    if (done()) return true;
    Step& s = steps_[next_];
    if (s.ready()) {
      if (s.act) s.act(in);
      reached_.push_back({s.what, frame});
      ++next_;
    }
    return done();
  }
  bool done() const { return next_ >= steps_.size(); }
  std::string waitingFor() const { return done() ? "(nothing)" : steps_[next_].what; }
  // The frame each step ran at, by its description.
  long long frameOf(const std::string& what) const {
    for (auto& [w, f] : reached_)
      if (w == what) return f;
    return -1;
  }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<std::pair<std::string, long long>> reached_;
};

}  // namespace flow_driver
