/*
 * Turns JSON content into assets, templates and scene objects. Assets are indexed by mount and
 * read on their first find; object trees are built detached, have their references resolved once
 * the whole batch exists, and only then are adopted by a scene, which starts their lifecycle.
 * Copying a live object takes the same road: it is described as JSON and built from that.
 * Validation runs these readers over a whole content folder and collects the errors that normal
 * loading throws.
 */
#include "engine/core/Content.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
using nlohmann::json;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- assets

struct AssetDatabase::Entry {
  // Used in error messages; assets made by code carry "(code)" here.
  std::string file;
  json description;  // null for assets made by code
  // Empty until the first find when the asset comes from a file.
  std::shared_ptr<Asset> asset;
  bool loading = false;
};

AssetDatabase::AssetDatabase() = default;
AssetDatabase::~AssetDatabase() = default;

// Errors are caught per file: a bad entry ends the reading of its file, but entries before it stay
// indexed. If the second of three assets is malformed, the first is usable and the third is not
// known. The registry is kept by pointer and must outlive the database's use of it.
std::vector<std::string> AssetDatabase::mount(const fs::path& root, const TypeRegistry& types) {
  types_ = &types;
  std::vector<std::string> errors;
  // Directory iteration has no fixed order, so sorting makes the outcome of name clashes the same
  // on every machine. A missing folder yields an empty list, not an error.
  auto sorted = [](const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(dir, ec))
      for (auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  for (auto& f : sorted(root / "assets")) {
    try {
      json doc = content::readJsonFile(f.string());
      if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array())
        throw ContentError(f.string(), "", "assets", "an asset file holds {\"assets\": [...]}");
      const auto& list = doc["assets"];
      for (size_t i = 0; i < list.size(); ++i) {
        const auto& a = list[i];
        const std::string slot = "assets[" + std::to_string(i) + "]";
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
          throw ContentError(f.string(), slot, "name", "an asset needs a \"name\"");
        const auto name = a["name"].get<std::string>();
        if (!a.contains("type") || !a["type"].is_string())
          throw ContentError(f.string(), name, "type", "an asset needs a \"type\"");
        if (!types.hasAsset(a["type"].get<std::string>()))
          throw ContentError(f.string(), name, "type",
                             "unknown asset type \"" + a["type"].get<std::string>() + "\"");
        // The first holder of a name keeps it, whether it came from an earlier file, an earlier
        // mount or add.
        if (auto it = entries_.find(name); it != entries_.end())
          throw ContentError(f.string(), name, "name",
                             "an asset of this name is already in " + it->second->file);
        auto e = std::make_unique<Entry>();
        e->file = f.string();
        e->description = a;
        entries_[name] = std::move(e);
      }
    } catch (const ContentError& e) {
      spdlog::error("{}", e.what());
      errors.push_back(e.what());
    }
  }
  // Only the path is noted, under the file name without its extension; the content is not parsed
  // until findTemplate asks for it.
  for (auto& f : sorted(root / "templates")) templateFiles_[f.stem().string()] = f;
  return errors;
}

void AssetDatabase::add(std::shared_ptr<Asset> asset) {
  const Asset& made = *asset;
  // typeid on a reference to a polymorphic object gives its dynamic class, so a derived asset gets
  // its own registered name. Before any mount there is no registry to ask and the name stays
  // empty.
  if (asset->typeName_.empty() && types_) asset->typeName_ = types_->nameOf(typeid(made));
  auto e = std::make_unique<Entry>();
  e->file = "(code)";
  e->asset = asset;
  entries_[asset->name()] = std::move(e);
}

std::shared_ptr<Asset> AssetDatabase::find(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& e = *it->second;
  if (e.asset) return e.asset;  // also while loading: references may form cycles
  // Assets read the assets their fields name first: a chain of them must not run out of stack.
  if (loadingDepth_ >= ContentLimits::kMaxAssetReferenceDepth)
    throw ContentError(e.file, name, "",
                       "assets refer to assets more than " +
                           std::to_string(ContentLimits::kMaxAssetReferenceDepth) +
                           " deep while being read");
  const auto type = e.description["type"].get<std::string>();
  // The object goes into its entry before its fields are read. If A names B and B names A, reading
  // B finds A's pointer here and stops the loop, though A is still only partly filled at that
  // moment. Code that runs during reading can therefore keep such a pointer but not rely on its
  // fields.
  e.asset = types_->createAsset(type);
  e.asset->setName(name);
  e.loading = true;
  // The destructor lowers the depth on a throw as well; otherwise each failed read would use up
  // part of the limit for good.
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(loadingDepth_);
  try {
    content::BuildContext ctx{e.file, *this, *types_, {}, nullptr, nullptr};
    content::JsonFieldReader r(ctx, e.description, name, nullptr, "", {"type", "name"});
    e.asset->reflect(r);
    r.finish();
    e.asset->onAfterDeserialize();
  } catch (const ContentError&) {
    e.loading = false;
    // Emptying the entry makes the next find read the asset afresh instead of returning a
    // half-filled one.
    e.asset.reset();
    throw;
  } catch (const std::exception& x) {
    e.loading = false;
    e.asset.reset();
    // Other exceptions are wrapped so that callers see one error type, with the file and asset
    // name attached.
    throw ContentError(e.file, name, "", x.what());
  }
  e.loading = false;
  return e.asset;
}

bool AssetDatabase::has(const std::string& name) const { return entries_.count(name) > 0; }

std::vector<std::string> AssetDatabase::names() const {
  std::vector<std::string> out;
  for (auto& [n, e] : entries_) out.push_back(n);
  return out;
}

// A template already in templates_ wins over a file of the same name, so one added by code hides
// the file. A file is parsed once and cached; since a failed parse caches nothing, the next call
// tries again. No objects are built here, so errors inside the object description appear only when
// it is instantiated.
std::shared_ptr<Template> AssetDatabase::findTemplate(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  auto f = templateFiles_.find(name);
  if (f == templateFiles_.end()) return nullptr;
  json doc = content::readJsonFile(f->second.string());
  if (!doc.is_object() || !doc.contains("object"))
    throw ContentError(f->second.string(), "", "object",
                       "a template file holds {\"object\": {...}}");
  auto data = std::make_shared<Template::Data>();
  data->root = doc["object"];
  auto t = std::make_shared<Template>(name, f->second.string(), data);
  templates_[name] = t;
  return t;
}

void AssetDatabase::addTemplate(std::shared_ptr<Template> t) {
  templates_[t->name()] = std::move(t);
}

bool AssetDatabase::hasTemplate(const std::string& name) const {
  return templates_.count(name) || templateFiles_.count(name);
}

std::vector<std::string> AssetDatabase::templateNames() const {
  std::vector<std::string> out;
  for (auto& [n, f] : templateFiles_) out.push_back(n);
  // A file template that has been loaded is in both maps, so names known from files are skipped
  // here.
  for (auto& [n, t] : templates_)
    if (!templateFiles_.count(n)) out.push_back(n);
  return out;
}

// Drops only the database's own references: assets and templates held elsewhere live on. The
// registry pointer is kept.
void AssetDatabase::clear() {
  entries_.clear();
  templates_.clear();
  templateFiles_.clear();
  instances_.clear();
}

// ---------------------------------------------------------------- templates and copies

std::shared_ptr<Template> parseTemplate(const std::string& name, const std::string& file,
                                        const std::string& text) {
  json doc = content::parseJsonText(file, text);
  auto data = std::make_shared<Template::Data>();
  // Accepts both a wrapped {"object": {...}} and the bare object. The result is not added to the
  // database.
  data->root = doc.contains("object") ? doc["object"] : doc;
  return std::make_shared<Template>(name, file, data);
}

// Reads into an existing asset in place. Unlike find, which discards the asset when reading fails,
// a throw here leaves it as far as the reading got.
void readAssetFields(Asset& asset, const std::string& file, const std::string& text) {
  auto& e = Engine::get();
  json j = content::parseJsonText(file, text);
  content::BuildContext ctx{file, e.assets(), e.types(), {}, nullptr, nullptr};
  content::JsonFieldReader r(ctx, j, asset.name(), nullptr, "", {"type", "name"});
  asset.reflect(r);
  r.finish();
  asset.onAfterDeserialize();
}

namespace {
// Describes an object and, by recursion, its children. The same root and externals go to every
// level, so all writers share one list of references, which buildFrom later passes to the build
// context. Poses are local, which keeps children in place under their parent.
json describe(GameObject& g, GameObject& root, std::vector<Ref<GameObject>>& externals,
              const TypeRegistry& types) {
  json j;
  j["name"] = g.name();
  j["tag"] = g.tag();
  j["layer"] = g.layer();
  j["active"] = g.activeSelf();
  const auto& t = g.transform();
  j["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
  const auto q = t.localRotation();
  // Stored as x, y, z, w, while glm's quaternion constructor takes w first.
  j["rotation"] = {q.x, q.y, q.z, q.w};
  j["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
  json comps = json::array();
  for (auto& c : g.components()) {
    const Component& component = *c;
    // A component without a stored type name is looked up by its dynamic class; if that is unknown
    // too, it alone is left out and the rest of the object is still copied.
    std::string type = c->typeName().empty() ? types.nameOf(typeid(component)) : c->typeName();
    if (type.empty()) {
      spdlog::warn("instantiate: component {} of \"{}\" is not registered and is not copied",
                   detail::demangle(typeid(component).name()), g.name());
      continue;
    }
    json cj;
    content::JsonFieldWriter w(cj, &root, externals);
    c->reflect(w);
    cj["type"] = type;
    cj["enabled"] = c->enabled();
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json children = json::array();
  for (auto& ch : g.transform().children())
    children.push_back(describe(*ch, root, externals, types));
  j["children"] = std::move(children);
  return j;
}

// A parent decides the scene; without one the active scene takes the object, and the persistent
// scene steps in when the chosen scene is null.
GameObject& place(std::shared_ptr<GameObject> g, Transform* parent) {
  auto& e = Engine::get();
  Scene* s = parent ? parent->gameObject().scene() : e.scenes().activeScene();
  if (!s) s = &e.scenes().persistentScene();
  return s->adopt(std::move(g), parent);
}
}  // namespace

// Takes a snapshot: later changes to the original's fields do not reach the template. The "(copy
// of ...)" text stands in for a file name in errors.
std::shared_ptr<Template> makeTemplate(GameObject& original) {
  auto data = std::make_shared<Template::Data>();
  data->root = describe(original, original, data->externals, Engine::get().types());
  return std::make_shared<Template>(original.name(), "(copy of " + original.name() + ")", data);
}

// Returns a detached tree, which the caller must place in a scene or destroy. References are
// resolved after the whole tree is built because a component may refer to an object that comes
// later in it.
static std::shared_ptr<GameObject> buildFrom(const Template& t) {
  auto& e = Engine::get();
  content::BuildContext ctx{t.file(), e.assets(), e.types(), {}, &t.data().externals, nullptr};
  auto g = content::buildObject(ctx, t.data().root, "", nullptr);
  content::resolveFixups(ctx);
  return g;
}

GameObject& instantiate(const Template& t, Transform* parent) {
  return place(buildFrom(t), parent);
}

GameObject& instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  auto g = buildFrom(t);
  // Set before adoption so that creation steps of a parentless object already see the final pose;
  // for a root, local and world are the same.
  g->transform().setLocalPosition(position);
  g->transform().setLocalRotation(rotation);
  if (parent) {
    // The pose given is a world pose, as callers of instantiate expect.
    GameObject& placed = place(g, parent);
    // Under an unrotated, unscaled parent at (10, 0, 0), the local position (1, 0, 0) set above
    // lies at world (11, 0, 0); this brings it back to (1, 0, 0).
    placed.transform().setPosition(position);
    placed.transform().setRotation(rotation);
    return placed;
  }
  return place(g, nullptr);
}

GameObject& instantiate(GameObject& original, Transform* parent) {
  auto t = makeTemplate(original);
  auto g = buildFrom(*t);
  g->setName(original.name() + "(Clone)");
  if (!parent) {
    // The description holds a pose local to the original's parent, so a copy without a parent
    // takes the world pose instead. An original at local (0, 1, 0) under a plain parent at (5, 0,
    // 0) is copied to (5, 1, 0). With a parent given, the local pose is kept under the new one.
    g->transform().setLocalPosition(original.transform().position());
    g->transform().setLocalRotation(original.transform().rotation());
  }
  return place(g, parent);
}

// ---------------------------------------------------------------- scenes

namespace {
// A parsed scene that moves from idle (no ctx) through staging (ctx set, building grows) to
// complete (staged filled). build hands the objects over and returns it to idle; doc is kept, so
// the scene can be staged again.
struct JsonPreparedScene : PreparedScene {
  std::string file;
  json doc;
  std::vector<std::shared_ptr<GameObject>> staged;
  bool complete = false;
  // A staging under way (background loads make the objects a slice a frame).
  std::unique_ptr<content::BuildContext> ctx;
  // ctx points at this vector, so it must stay in place until ctx is reset.
  std::vector<std::shared_ptr<GameObject>> building;
  std::size_t next = 0;

  void stage() override {
    // Without a limit, a single step makes all remaining roots.
    while (!stageStep(SIZE_MAX)) {
    }
  }
  bool stageStep(std::size_t objects) override {
    if (complete) return true;
    try {
      auto& e = Engine::get();
      if (!ctx) {
        building.clear();
        next = 0;
        ctx = std::make_unique<content::BuildContext>(
            content::BuildContext{file, e.assets(), e.types(), {}, nullptr, &building});
      }
      const auto& list = doc["objects"];
      // Whole root objects: at least one per step, then as many as fit.
      std::size_t made = 0;
      while (next < list.size()) {
        const std::size_t n = countObjects(list[next]);
        // With a limit of 10 and roots of 4, 5 and 8 objects, the first two fit (9) and the third
        // waits, as 17 is over. A root of 50 is still made when it comes first, so each step gets
        // further.
        if (made > 0 && made + n > objects) break;
        building.push_back(content::buildObject(*ctx, list[next], "", nullptr));
        made += n;
        ++next;
      }
      if (next < list.size()) return false;
      // Waits for the last root, because a reference may cross from one root to another.
      content::resolveFixups(*ctx);
    } catch (...) {
      // A failure throws away the slices made so far, and the next step starts again from the
      // first root.
      ctx.reset();
      building.clear();
      throw;
    }
    ctx.reset();
    staged = std::move(building);
    building.clear();
    complete = true;
    return true;
  }
  const std::vector<std::shared_ptr<GameObject>>* stagedRoots() const override {
    return complete ? &staged : nullptr;
  }
  void build(Scene& into) override {
    // Finishes a staging that was never begun or is only part done.
    if (!complete) stage();
    // Everything exists and is wired before the first creation step runs.
    auto roots = std::move(staged);
    staged.clear();
    complete = false;
    for (auto& r : roots) into.adopt(r);
  }
  // Counts a root with all its descendants from the JSON alone: a root with two children, one of
  // which has a child, gives 4. The explicit stack keeps deep nesting off the call stack.
  static std::size_t countObjects(const json& root) {
    std::size_t n = 0;
    std::vector<const json*> stack{&root};
    while (!stack.empty()) {
      const json* j = stack.back();
      stack.pop_back();
      ++n;
      if (!j->is_object()) continue;
      if (auto c = j->find("children"); c != j->end() && c->is_array())
        for (auto& child : *c) stack.push_back(&child);
    }
    return n;
  }
};

// Checks only the outer shape; errors inside the objects surface when they are staged.
std::shared_ptr<JsonPreparedScene> prepareDoc(const std::string& file, json doc) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw ContentError(file, "", "objects", "a scene file holds {\"objects\": [...]}");
  auto p = std::make_shared<JsonPreparedScene>();
  p->file = file;
  p->doc = std::move(doc);
  return p;
}
}  // namespace

bool JsonSceneSource::has(const std::string& name) const {
  std::error_code ec;
  // The name is checked before it becomes part of a path.
  return isSceneName(name) && fs::is_regular_file(folder_ / (name + ".json"), ec);
}

std::shared_ptr<PreparedScene> JsonSceneSource::prepare(const std::string& name) {
  if (!isSceneName(name))
    throw ContentError(folder_.string(), "", "", "\"" + name + "\" is not a scene name");
  const auto file = (folder_ / (name + ".json")).string();
  return prepareDoc(file, content::readJsonFile(file));
}

std::shared_ptr<PreparedScene> JsonSceneSource::prepareText(const std::string& file,
                                                            const std::string& text) {
  return prepareDoc(file, content::parseJsonText(file, text));
}

// Looks only at the top level of the folder, unlike the recursive search for assets and templates.
std::vector<std::string> JsonSceneSource::sceneNames() const {
  std::vector<std::string> out;
  std::error_code ec;
  if (fs::is_directory(folder_, ec))
    for (auto& e : fs::directory_iterator(folder_, ec))
      if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

// ---------------------------------------------------------------- validation

std::vector<std::string> validateContent(const fs::path& root,
                                         const std::vector<std::string>& requiredScenes) {
  auto& e = Engine::get();
  // Works on the current engine's own database: whatever was mounted is dropped, and the content
  // under root stays mounted afterwards.
  e.assets().clear();
  std::vector<std::string> errors = e.assets().mount(root, e.types());
  // What the game needs to start at all.
  std::error_code ec;
  if (!fs::is_directory(root / "scenes", ec)) {
    errors.push_back((root / "scenes").string() +
                     ": no scenes folder (the game has nothing to start)");
  } else {
    for (auto& name : requiredScenes)
      if (!fs::is_regular_file(root / "scenes" / (name + ".json"), ec))
        errors.push_back((root / "scenes" / (name + ".json")).string() +
                         ": missing (the game starts with the scene \"" + name + "\")");
  }
  for (auto& name : e.assets().names()) {
    try {
      e.assets().find(name);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  }
  // Build each template and scene off-scene: references resolve, no creation step runs.
  for (auto& name : e.assets().templateNames()) {
    try {
      auto t = e.assets().findTemplate(name);
      auto g = buildFrom(*t);
      // The tree was built only to find errors, so it is taken down at once.
      e.destroyImmediate(*g);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  }
  JsonSceneSource scenes(root / "scenes");
  for (auto& name : scenes.sceneNames()) {
    try {
      // The cast holds because prepare makes its result through prepareDoc, which creates this
      // type.
      auto p = std::static_pointer_cast<JsonPreparedScene>(scenes.prepare(name));
      std::vector<std::shared_ptr<GameObject>> roots;
      // roots is declared before ctx, which points at it. As in stageStep, all roots are built
      // before references are resolved, but here they stay local and are destroyed right after.
      content::BuildContext ctx{p->file, e.assets(), e.types(), {}, nullptr, &roots};
      for (auto& oj : p->doc["objects"])
        roots.push_back(content::buildObject(ctx, oj, "", nullptr));
      content::resolveFixups(ctx);
      for (auto& r : roots) e.destroyImmediate(*r);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  }
  return errors;
}

}  // namespace engine
