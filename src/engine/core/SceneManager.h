#pragma once
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene is asked for by name ("Home", "Level 12"), never by path: no folder separators,
// no "." or "..", no control characters, at most 128 bytes. Names from content, recordings
// and the command line are checked with this before they become a file name.
bool isSceneName(std::string_view name);

// A scene that has been read and can be built into a Scene.
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
  // Makes the objects off-scene; throws ContentError when the scene is malformed. Runs
  // before the scenes it replaces are unloaded, so a bad scene leaves them in place.
  virtual void stage() {}
  // Part of stage(), for background loads: makes about `objects` more objects and returns
  // whether all are made. Throws as stage() does.
  virtual bool stageStep(std::size_t objects) {
    stage();
    return true;
  }
  // The root objects made off-scene, once staged (none for scenes made by code).
  virtual const std::vector<std::shared_ptr<GameObject>>* stagedRoots() const { return nullptr; }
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
  // Whether prepare() only reads (a file, its text) and touches nothing of the engine, so a
  // background load may run it on a worker thread.
  virtual bool readsInBackground() const { return false; }
};

// Work another layer does on a staged scene while its activation is held back (the physics
// system makes the scene's bodies): called once a frame with the staged roots and where it got
// to (0 at first), until it returns true. It must leave the objects as they are.
using StagedSceneWork =
    std::function<bool(const std::vector<std::shared_ptr<GameObject>>& roots, std::size_t& next)>;

// A background scene load. progress is 0.9 once loaded while activation is held back.
// It reads the scene (on a worker when its source allows), makes its objects off-scene a slice a
// frame, lets other layers prepare them (bodies), and only then waits at 0.9 for activation.
// Every step happens in a set frame, however fast the machine: runs replay alike.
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
  enum class Stage { Start, Reading, Staging, Preparing, Ready };
  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::shared_ptr<PreparedScene> prepared_;
  std::future<std::shared_ptr<PreparedScene>> reading_;
  long long readyAt_ = 0;  // the frame (processLoads call) the reading is taken in
  Stage stage_ = Stage::Start;
  std::vector<std::size_t> workDone_;  // where each staged-scene work got to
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
  // Work done on background loads' staged objects before they may be activated.
  int addStagedSceneWork(StagedSceneWork work);
  void removeStagedSceneWork(int id);

  // A background load's reading is taken this many frames after it started (the worker has
  // had time by then at any playable frame rate; a faster-running game waits for it).
  static constexpr long long kReadFrames = 6;
  // Objects a background load makes off-scene per frame.
  static constexpr std::size_t kStagedObjectsPerFrame = 400;

  // Frame-loop phase: advances background loads.
  void processLoads();
  void destroyAll();

 private:
  std::shared_ptr<PreparedScene> prepare(const std::string& name);
  void advance(AsyncOperation& op);
  void fail(AsyncOperation& op, const std::exception& e);
  Scene* activate(const std::string& name, const std::shared_ptr<PreparedScene>& p,
                  LoadSceneMode mode);
  void unload(Scene& s);

  Engine* engine_;
  std::vector<std::shared_ptr<SceneSource>> sources_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  struct Work {
    int id;
    StagedSceneWork fn;
  };
  std::vector<Work> stagedWork_;
  int nextWorkId_ = 1;
  long long frame_ = 0;  // processLoads calls so far
  int nextHandle_ = 1;
};

}  // namespace engine
