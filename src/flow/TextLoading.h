#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

// A loading caption: the fixed text, then after 0.5 s the typing text appended one character
// every 0.125 s, then over again.
class TextLoading : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  std::string fixed_content = "Loading";
  std::string typing_content = "...";
  bool isReset = false;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void update() override;

 private:
  void restart();
  engine::Coroutine Typing();
};
