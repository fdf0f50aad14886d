#pragma once
#include "core/DictionaryObject.h"
#include "engine/core/Asset.h"

namespace Runner::Core {

// What every catalogue entry has: an identity, names, descriptions, icons and models by state.
class BaseAbstractItem : public engine::Asset {
 public:
  BaseAbstractItem();
  std::string ID;
  std::vector<DictionaryString> Names;
  std::vector<DictionaryString> Descriptions;
  std::vector<DictionarySprite> Icons;
  std::vector<DictionaryModel> Models;

  Sprite Icon() const;
  Sprite previewIcon() const { return Icon(); }
  void setPreviewIcon(const Sprite& s);
  std::shared_ptr<engine::Template> Model() const;
  std::string Name() const;
  std::string Description() const;
  Sprite GetIcon(const std::string& state) const;
  // The icon at a position; none (empty) outside the list.
  Sprite GetIcon(int index) const;

  void reflect(engine::FieldIO& io) override;
};

}  // namespace Runner::Core
