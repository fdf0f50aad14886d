#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {

class GameObject;
class Transform;
class Asset;

// What one scene or copy may build. Content beyond these limits is refused with a
// ContentError instead of exhausting the stack or the memory.
struct ContentLimits {
  // Levels of objects in a tree (children, and the trees of the templates they include).
  static constexpr int kMaxObjectDepth = 128;
  // Templates that include templates, this many deep.
  static constexpr int kMaxTemplateNesting = 32;
  // Objects one scene load or one instantiate builds, the trees of its templates included.
  static constexpr std::size_t kMaxObjectsPerBuild = 100'000;
  // Assets whose fields refer to assets, read one inside the other, this many deep.
  static constexpr int kMaxAssetReferenceDepth = 64;
};

// Copies a template (or a live object tree, components and field values included) into the
// active scene, or under parent. References inside the copied tree point into the copy.
GameObject& instantiate(const Template& t, Transform* parent = nullptr);
GameObject& instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject& instantiate(GameObject& original, Transform* parent = nullptr);
// A template made from a live object, to be instantiated later.
std::shared_ptr<Template> makeTemplate(GameObject& original);

// Reads a scene, template or asset description from text (tests, tools).
std::shared_ptr<Template> parseTemplate(const std::string& name, const std::string& file,
                                        const std::string& jsonText);
// Fills an asset's fields from a JSON object text (tests, tools).
void readAssetFields(Asset& asset, const std::string& file, const std::string& jsonText);

// Scenes from content/scenes/<name>.json.
class JsonSceneSource : public SceneSource {
 public:
  explicit JsonSceneSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
  bool has(const std::string& name) const override;
  std::shared_ptr<PreparedScene> prepare(const std::string& name) override;
  bool readsInBackground() const override { return true; }
  // A scene from text, e.g. for tests.
  static std::shared_ptr<PreparedScene> prepareText(const std::string& file,
                                                    const std::string& text);
  std::vector<std::string> sceneNames() const;

 private:
  std::filesystem::path folder_;
};

// Checks every content file under root: parses each asset, template and scene, builds each
// template and scene off-screen in a scratch engine state, and returns every error found.
// A folder without scenes/, or without one of `requiredScenes`, cannot start a game.
std::vector<std::string> validateContent(const std::filesystem::path& contentRoot,
                                         const std::vector<std::string>& requiredScenes = {});

}  // namespace engine
