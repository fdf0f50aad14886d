#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}

namespace engine::ui {

// A row of dots, one per page, the current one highlighted. Dots are made from dotTemplate
// (its Image is tinted), or as plain dotSize images without one; they are kept and reused.
class Paginator : public Component {
 public:
  std::shared_ptr<Template> dotTemplate;
  glm::vec2 dotSize{24.f, 24.f};
  float spacing = 40.f;  // from one dot's centre to the next, local units
  glm::vec4 activeColour{1.f};
  glm::vec4 inactiveColour{1.f, 1.f, 1.f, 0.4f};
  std::string activeSprite, inactiveSprite;  // empty: keep the dot's own

  void reflect(FieldIO& io) override;

  void setPageCount(int count);
  void setCurrentPage(int page);
  int pageCount() const { return count_; }
  int currentPage() const { return current_; }
  GameObject* dot(int index) const;

 private:
  void refresh();
  std::vector<Ref<GameObject>> dots_;
  int count_ = 0;
  int current_ = 0;
};

}  // namespace engine::ui
