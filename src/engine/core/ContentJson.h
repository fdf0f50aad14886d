#pragma once
// Internal to the content loader: the JSON side of templates and building objects.
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Reflect.h"
#include "engine/core/Template.h"

namespace engine {

class AssetDatabase;
class TypeRegistry;

struct Template::Data {
  nlohmann::json root;                     // the object description
  std::vector<Ref<GameObject>> externals;  // references out of a cloned tree
};

namespace content {

// A reference to an object or component, resolved once the whole tree exists.
struct Fixup {
  std::string path;
  GameObject* base = nullptr;  // paths are relative to this root; none: to the scene's roots
  Ref<GameObject>* object = nullptr;
  Ref<Transform>* transform = nullptr;
  std::shared_ptr<ComponentSlot> component;
  std::string componentType;
  std::string where, field;
};

struct BuildContext {
  std::string file;
  AssetDatabase& assets;
  const TypeRegistry& types;
  std::vector<Fixup> fixups;
  const std::vector<Ref<GameObject>>* externals = nullptr;
  std::vector<std::shared_ptr<GameObject>>* sceneRoots = nullptr;  // set when building a scene
  int templateNesting = 0;  // templates being built around this one
  int objectDepth = 0;      // objects above the one being built, templates included
  // Objects built so far by this scene or copy; shared with the templates it includes.
  std::shared_ptr<std::size_t> objectsBuilt = std::make_shared<std::size_t>(0);
};

// Reads fields from JSON, checking types and reporting unknown keys.
class JsonFieldReader : public FieldIO {
 public:
  JsonFieldReader(BuildContext& ctx, const nlohmann::json& node, std::string where,
                  GameObject* base, std::string fieldPrefix, std::vector<std::string> ignoredKeys);
  bool isReading() const override { return true; }
  void io(std::string_view n, bool& v) override;
  void io(std::string_view n, int& v) override;
  void io(std::string_view n, int64_t& v) override;
  void io(std::string_view n, float& v) override;
  void io(std::string_view n, double& v) override;
  void io(std::string_view n, std::string& v) override;
  void io(std::string_view n, glm::vec2& v) override;
  void io(std::string_view n, glm::vec3& v) override;
  void io(std::string_view n, glm::vec4& v) override;
  void io(std::string_view n, glm::quat& v) override;
  void ioEnum(std::string_view n, int& v, const std::vector<std::string_view>& names) override;
  void ioObject(std::string_view n, Ref<GameObject>& v) override;
  void ioTransform(std::string_view n, Ref<Transform>& v) override;
  void ioComponent(std::string_view n, ComponentSlot& slot) override;
  void ioAsset(std::string_view n, AssetSlot& slot) override;
  void ioTemplate(std::string_view n, std::shared_ptr<Template>& v) override;
  bool beginArray(std::string_view n, size_t& count) override;
  void beginElement(size_t index) override;
  void endElement() override;
  void endArray() override;
  bool beginRecord(std::string_view n) override;
  void endRecord() override;
  [[noreturn]] void fail(std::string_view field, const std::string& problem) override {
    failAt(field, problem);
  }
  // Throws for keys that no field read.
  void finish();

 private:
  struct Level {
    const nlohmann::json* node;
    std::string path;
    std::vector<std::string> seen;
    bool isArray = false;
    size_t index = 0;
  };
  const nlohmann::json* lookup(std::string_view n);
  Fixup* objectReference(std::string_view n, const nlohmann::json& j,
                         const std::function<void(GameObject*)>& assignNow);
  std::string fieldPath(std::string_view n) const;
  [[noreturn]] void failAt(std::string_view n, const std::string& problem) const;
  template <int N>
  void readFloats(std::string_view n, float* out, const char* what);
  void checkUnknown(const Level& l) const;

  BuildContext& ctx_;
  std::string where_;
  GameObject* base_;
  std::vector<Level> stack_;
  std::vector<std::string> ignored_;
};

// Writes fields as JSON; references inside `root` become relative paths.
class JsonFieldWriter : public FieldIO {
 public:
  JsonFieldWriter(nlohmann::json& out, GameObject* root, std::vector<Ref<GameObject>>& externals);
  bool isReading() const override { return false; }
  void io(std::string_view n, bool& v) override { put(n, v); }
  void io(std::string_view n, int& v) override { put(n, v); }
  void io(std::string_view n, int64_t& v) override { put(n, v); }
  void io(std::string_view n, float& v) override { put(n, v); }
  void io(std::string_view n, double& v) override { put(n, v); }
  void io(std::string_view n, std::string& v) override { put(n, v); }
  void io(std::string_view n, glm::vec2& v) override { put(n, nlohmann::json::array({v.x, v.y})); }
  void io(std::string_view n, glm::vec3& v) override {
    put(n, nlohmann::json::array({v.x, v.y, v.z}));
  }
  void io(std::string_view n, glm::vec4& v) override {
    put(n, nlohmann::json::array({v.x, v.y, v.z, v.w}));
  }
  void io(std::string_view n, glm::quat& v) override {
    put(n, nlohmann::json::array({v.x, v.y, v.z, v.w}));
  }
  void ioEnum(std::string_view n, int& v, const std::vector<std::string_view>& names) override;
  void ioObject(std::string_view n, Ref<GameObject>& v) override;
  void ioTransform(std::string_view n, Ref<Transform>& v) override;
  void ioComponent(std::string_view n, ComponentSlot& slot) override;
  void ioAsset(std::string_view n, AssetSlot& slot) override;
  void ioTemplate(std::string_view n, std::shared_ptr<Template>& v) override;
  bool beginArray(std::string_view n, size_t& count) override;
  void beginElement(size_t index) override;
  void endElement() override;
  void endArray() override;
  bool beginRecord(std::string_view n) override;
  void endRecord() override;

 private:
  void put(std::string_view n, nlohmann::json v);
  nlohmann::json objectRef(GameObject* g);
  std::vector<nlohmann::json*> stack_;
  std::vector<nlohmann::json> pendingElement_;
  GameObject* root_;
  std::vector<Ref<GameObject>>& externals_;
};

// Builds an object tree (not yet in a scene) from its description.
std::shared_ptr<GameObject> buildObject(BuildContext& ctx, const nlohmann::json& j,
                                        const std::string& parentPath, GameObject* templateBase);
// Resolves the collected references; throws ContentError for a missing one.
void resolveFixups(BuildContext& ctx);
// Reads a whole file as JSON; throws ContentError naming the file and position.
nlohmann::json readJsonFile(const std::string& file);
nlohmann::json parseJsonText(const std::string& file, const std::string& text);

}  // namespace content
}  // namespace engine
