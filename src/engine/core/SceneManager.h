#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene that has been read and can be built into a Scene.
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
  // Makes the objects off-scene; throws ContentError when the scene is malformed. Runs
  // before the scenes it replaces are unloaded, so a bad scene leaves them in place.
  virtual void stage() {}
  // Places the staged objects (or builds them, for scenes made by code).
  virtual void build(Scene& into) = 0;
};

// Where scenes come from (content files, or code in tests).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool has(const std::string& name) const = 0;
  // Reads the scene; throws ContentError on a malformed one.
  virtual std::shared_ptr<PreparedScene> prepare(const std::string& name) = 0;
};

// A background scene load. progress is 0.9 once loaded while activation is held back.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::shared_ptr<PreparedScene> prepared_;
  float progress_ = 0.f;
  bool done_ = false;
  bool failed_ = false;
  bool unload_ = false;
};

class Engine;

class SceneManager {
 public:
  // Loads run the scenes' game code with their engine current.
  explicit SceneManager(Engine* engine = nullptr);
  ~SceneManager();

  void addSource(std::shared_ptr<SceneSource> source);
  // A scene made by code, e.g. for tests.
  void registerScene(const std::string& name, std::function<void(Scene&)> build);

  // Loads now (replacing every scene but the persistent one, or added beside them).
  // Returns none when the scene is unknown or malformed (the error is logged).
  Scene* loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over the coming frames. Activation waits while allowSceneActivation is false.
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> unloadSceneAsync(const std::string& name);
  bool unloadScene(const std::string& name);

  Scene* activeScene() const;
  bool setActiveScene(Scene* s);
  Scene* sceneByName(const std::string& name) const;
  size_t sceneCount() const { return scenes_.size(); }
  Scene& sceneAt(size_t i) const { return *scenes_.at(i); }
  // The scene that holds objects marked to survive scene loads.
  Scene& persistentScene() { return *persistent_; }
  // Every scene including the persistent one.
  std::vector<Scene*> allScenes() const;
  bool exists(const std::string& name) const;

  // Listeners told after a scene was built and activated.
  std::vector<std::function<void(Scene&, LoadSceneMode)>> sceneLoaded;

  // Frame-loop phase: advances background loads.
  void processLoads();
  void destroyAll();

 private:
  std::shared_ptr<PreparedScene> prepare(const std::string& name);
  Scene* activate(const std::string& name, const std::shared_ptr<PreparedScene>& p,
                  LoadSceneMode mode);
  void unload(Scene& s);

  Engine* engine_;
  std::vector<std::shared_ptr<SceneSource>> sources_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  int nextHandle_ = 1;
};

}  // namespace engine
