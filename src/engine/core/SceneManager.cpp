/*
 * Loads, activates and unloads scenes, at once or spread over frames. Both ways ask the sources in
 * order for a PreparedScene and end in activate(), which stages the objects, unloads the old
 * scenes for a Single load, builds the new one and tells the listeners. Background requests wait
 * in pending_, and processLoads() moves them on through the stages of advance(). Objects are
 * destroyed through the current engine: loadScene() and unloadScene() set it themselves when the
 * manager has one, while background activation and destroyAll() rely on the caller for it.
 */
#include "engine/core/SceneManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"

namespace engine {

bool isSceneName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  // Bytes are compared as unsigned, so UTF-8 letters (0x80 and up) pass; as signed chars they
  // would be negative and fail the first test.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  return true;
}
namespace {
class CodeSceneSource : public SceneSource {
 public:
  struct Prepared : PreparedScene {
    std::function<void(Scene&)> fn;
    void build(Scene& s) override { fn(s); }
  };
  std::vector<std::pair<std::string, std::function<void(Scene&)>>> scenes;
  bool has(const std::string& name) const override {
    return std::any_of(scenes.begin(), scenes.end(), [&](auto& p) { return p.first == name; });
  }
  std::shared_ptr<PreparedScene> prepare(const std::string& name) override {
    for (auto& [n, fn] : scenes)
      if (n == name) {
        auto p = std::make_shared<Prepared>();
        p->fn = fn;
        return p;
      }
    return nullptr;
  }
};
}  // namespace

SceneManager::SceneManager(Engine* engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", 0, engine)) {
  // Objects made before any scene is loaded go to an untitled scene, as in every engine.
  scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++, engine_));
  active_ = scenes_.back().get();
  // Must stay the first source: registerScene() casts sources_.front() to this type, and
  // addSource() appends behind it. Code scenes therefore win over other sources with the same
  // name.
  sources_.push_back(std::make_shared<CodeSceneSource>());
}

SceneManager::~SceneManager() = default;

void SceneManager::addSource(std::shared_ptr<SceneSource> source) {
  sources_.push_back(std::move(source));
}

void SceneManager::registerScene(const std::string& name, std::function<void(Scene&)> build) {
  auto& code = static_cast<CodeSceneSource&>(*sources_.front());
  code.scenes.emplace_back(name, std::move(build));
}

bool SceneManager::exists(const std::string& name) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](auto& s) { return s->has(name); });
}

std::shared_ptr<PreparedScene> SceneManager::prepare(const std::string& name) {
  for (auto& src : sources_) {
    // The first source that has the name settles the matter; if it throws, later ones are not
    // tried.
    if (!src->has(name)) continue;
    try {
      return src->prepare(name);
    } catch (const std::exception& e) {
      spdlog::error("scene \"{}\" cannot be loaded: {}", name, e.what());
      return nullptr;
    }
  }
  spdlog::error("scene \"{}\" does not exist", name);
  return nullptr;
}

Scene* SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
  std::optional<Engine::Scope> scope;
  if (engine_) scope.emplace(*engine_);
  auto p = prepare(name);
  if (!p) return nullptr;
  return activate(name, p, mode);
}

Scene* SceneManager::activate(const std::string& name, const std::shared_ptr<PreparedScene>& p,
                              LoadSceneMode mode) {
  try {
    // Runs before anything is unloaded. A background load has already staged its objects with
    // stageStep(), so stage() must accept being called again after that.
    p->stage();
  } catch (const std::exception& e) {
    spdlog::error("scene \"{}\" cannot be loaded: {}", name, e.what());
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) unload(*scenes_.front());
  }
  scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++, engine_));
  Scene* s = scenes_.back().get();
  // Set before build(), so code run by the build already sees the new scene as active.
  if (mode == LoadSceneMode::Single || !active_) active_ = s;
  try {
    p->build(*s);
  } catch (const std::exception& e) {
    spdlog::error("scene \"{}\" failed while being built: {}", name, e.what());
  }
  auto listeners = sceneLoaded;  // a listener may add or remove listeners
  for (auto& l : listeners) l(*s, mode);
  return s;
}

void SceneManager::unload(Scene& s) {
  s.loaded_ = false;
  s.unloading_ = true;
  // The copy keeps the objects alive and the loop valid even if destroying them changes roots_.
  auto roots = s.roots_;
  auto* e = Engine::current();
  for (auto& r : roots)
    if (e) e->destroyImmediate(*r);
  s.roots_.clear();
  s.unloading_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &s; });
  // Cleared before the erase, which ends s, so active_ does not dangle. With scenes A (active) and
  // B, unloading A makes B active.
  if (active_ == &s) active_ = nullptr;
  if (it != scenes_.end()) scenes_.erase(it);
  if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

bool SceneManager::unloadScene(const std::string& name) {
  std::optional<Engine::Scope> scope;
  if (engine_) scope.emplace(*engine_);
  // Takes the first scene of that name; the persistent scene is not among those searched.
  Scene* s = sceneByName(name);
  if (!s) return false;
  unload(*s);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->mode_ = mode;
  // Only queued here: an unknown name is noticed later, in processLoads(), and shows as failed().
  pending_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->unload_ = true;
  pending_.push_back(op);
  return op;
}

int SceneManager::addStagedSceneWork(StagedSceneWork work) {
  // The first call stores and returns id 1. Entries keep their index for good, since workDone_ is
  // matched to them by position.
  stagedWork_.push_back({nextWorkId_, std::move(work)});
  return nextWorkId_++;
}

void SceneManager::removeStagedSceneWork(int id) {
  // Loads under way keep their places for the other works' progress.
  for (auto& w : stagedWork_)
    if (w.id == id) w.fn = nullptr;
}

void SceneManager::processLoads() {
  // One step per operation per frame, in request order.
  ++frame_;
  // A snapshot, as completed callbacks may queue more operations; those start in the next call.
  auto ops = pending_;
  for (auto& op : ops) {
    if (op->done_) continue;
    if (op->unload_) {
      unloadScene(op->name_);
      op->progress_ = 1.f;
      op->done_ = true;
    } else {
      advance(*op);
    }
    // Failed loads get the callback too, so it has to check failed().
    if (op->done_ && op->completed) op->completed(*op);
  }
  std::erase_if(pending_, [](auto& op) { return op->done_; });
}

void SceneManager::fail(AsyncOperation& op, const std::exception& e) {
  spdlog::error("scene \"{}\" cannot be loaded: {}", op.name_, e.what());
  op.prepared_.reset();
  op.failed_ = op.done_ = true;
}

void SceneManager::advance(AsyncOperation& op) {
  using Stage = AsyncOperation::Stage;
  try {
    switch (op.stage_) {
      case Stage::Start: {
        std::shared_ptr<SceneSource> source;
        for (auto& s : sources_)
          if (s->has(op.name_)) {
            source = s;
            break;
          }
        if (!source) {
          spdlog::error("scene \"{}\" does not exist", op.name_);
          op.failed_ = op.done_ = true;
          return;
        }
        if (source->readsInBackground()) {
          // Started in frame 10, the reading is taken in frame 16 and staging begins in 17. The
          // lambda holds the source and its own copy of the name, so both last as long as the
          // worker needs them.
          op.reading_ = std::async(std::launch::async,
                                   [source, name = op.name_] { return source->prepare(name); });
          op.readyAt_ = frame_ + kReadFrames;
          op.stage_ = Stage::Reading;
          return;
        }
        op.prepared_ = source->prepare(op.name_);
        break;
      }
      case Stage::Reading:
        if (frame_ < op.readyAt_) return;
        // Blocks if the worker is still busy, and rethrows what prepare() threw, which ends in
        // fail() below.
        op.prepared_ = op.reading_.get();
        if (!op.prepared_) throw std::runtime_error("nothing was read");
        op.stage_ = Stage::Staging;
        op.progress_ = 0.1f;
        return;  // the objects are made from the next frame on
      default:
        break;
    }
    if (op.stage_ == Stage::Start) {
      if (!op.prepared_) throw std::runtime_error("nothing was read");
      op.stage_ = Stage::Staging;
    }
    if (op.stage_ == Stage::Staging) {
      // A scene of 1000 objects takes about three calls at 400 each. After a background read,
      // progress climbs from 0.1 by 0.05 per unfinished call and stops at 0.5.
      if (!op.prepared_->stageStep(kStagedObjectsPerFrame)) {
        op.progress_ = std::min(0.5f, op.progress_ + 0.05f);
        return;
      }
      op.stage_ = Stage::Preparing;
      op.workDone_.assign(stagedWork_.size(), 0);
      // Scenes made by code have no staged roots; they fall through to Ready in this same call.
      if (op.prepared_->stagedRoots()) {
        op.progress_ = 0.5f;
        return;  // the other layers' work starts next frame
      }
    }
    if (op.stage_ == Stage::Preparing) {
      if (const auto* roots = op.prepared_->stagedRoots()) {
        bool all = true;
        for (std::size_t i = 0; i < stagedWork_.size(); ++i) {
          if (i >= op.workDone_.size()) op.workDone_.resize(i + 1, 0);
          // SIZE_MAX marks finished work, which is not called again. Removed work is skipped and
          // does not hold the load back.
          if (op.workDone_[i] == SIZE_MAX || !stagedWork_[i].fn) continue;
          if (stagedWork_[i].fn(*roots, op.workDone_[i]))
            op.workDone_[i] = SIZE_MAX;
          else
            all = false;
        }
        if (!all) {
          op.progress_ = std::min(0.85f, op.progress_ + 0.05f);
          return;
        }
      }
      op.stage_ = Stage::Ready;
      op.progress_ = 0.9f;
      return;  // activation is in a frame of its own at the earliest
    }
    if (op.stage_ == Stage::Ready && op.allowSceneActivation) {
      // activate() gives null when staging throws; the operation still ends, at progress 1 with
      // failed() set.
      if (!activate(op.name_, op.prepared_, op.mode_)) op.failed_ = true;
      op.prepared_.reset();
      op.progress_ = 1.f;
      op.done_ = true;
    }
  } catch (const std::exception& e) {
    fail(op, e);
  }
}

Scene* SceneManager::activeScene() const { return active_; }

bool SceneManager::setActiveScene(Scene* s) {
  // Null and the persistent scene are not in scenes_, so they are refused and the active scene
  // stays.
  for (auto& p : scenes_)
    if (p.get() == s) {
      active_ = s;
      return true;
    }
  return false;
}

Scene* SceneManager::sceneByName(const std::string& name) const {
  for (auto& p : scenes_)
    if (p->name() == name) return p.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::allScenes() const {
  std::vector<Scene*> out;
  for (auto& p : scenes_) out.push_back(p.get());
  out.push_back(persistent_.get());
  return out;
}

void SceneManager::destroyAll() {
  // Loads under way end here; their staged objects go now, while the engine is whole.
  for (auto& op : pending_) {
    op->prepared_.reset();
    // Waits for the worker, so none of these reads is still running afterwards. completed is not
    // called for these operations.
    if (op->reading_.valid()) op->reading_.wait();
    op->failed_ = op->done_ = true;
  }
  pending_.clear();
  while (!scenes_.empty()) unload(*scenes_.front());
  // The persistent scene is emptied in the same way as unload() does it, but the Scene itself
  // stays.
  persistent_->unloading_ = true;
  auto roots = persistent_->roots_;
  if (auto* e = Engine::current())
    for (auto& r : roots) e->destroyImmediate(*r);
  persistent_->roots_.clear();
  persistent_->unloading_ = false;
}

}  // namespace engine
