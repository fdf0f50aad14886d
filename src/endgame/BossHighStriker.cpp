/*
 * Builds a column of cells for a multiplier, plays the flag's climb to the reached cell and
 * reports the win. SettingUp has to come before FlagMover, because it computes the reached index,
 * the column's scale and the height the flag's tween ends at. FlagMover waits and plays that
 * tween, whose forward arrival, bound in start, calls OnBlinkMulIndex. That in turn starts
 * Closing, which passes the stored ratio to GameMaster.
 */
#include "endgame/BossHighStriker.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "endgame/HighStrikerMath.h"
#include "endgame/UIBossHighStriker.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/tween/scene/PropertyAnimations.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "flow/GameMaster.h"
#include "flow/HudManager.h"

namespace {
SoundManager* sound() { return SoundManager::instance(); }
// The blink tween sits on the cell's first child, the sprite; null means the cell has no child or
// no tween, and the caller then skips the blink.
engine::tween::TweenPlayer* cellBlink(engine::GameObject& cell) {
  if (cell.transform().childCount() == 0) return nullptr;
  return cell.transform().child(0).gameObject().getComponent<engine::tween::TweenPlayer>();
}
}  // namespace

void BossHighStriker::reflect(engine::FieldIO& io) {
  engine::field(io, "refFlagColumn", refFlagColumn);
  engine::field(io, "refFlagEnd", refFlagEnd);
  engine::field(io, "refEndPivot", refEndPivot);
  engine::field(io, "refFlag", refFlag);
  engine::field(io, "tweenFlag", tweenFlag);
  engine::field(io, "tweenButton", tweenButton);
  engine::field(io, "duration", duration);
  engine::field(io, "speedY", speedY);
  engine::field(io, "scaleY", scaleY);
  engine::field(io, "offsetFlagY", offsetFlagY);
  engine::field(io, "root", root);
  engine::field(io, "cellTemplate", cellTemplate);
  engine::field(io, "grid", grid);
  engine::field(io, "sizeCell", sizeCell);
  engine::field(io, "gradient", gradient);
  engine::field(io, "defaultColor", defaultColor);
  engine::field(io, "ratio", ratio);
}

void BossHighStriker::start() {
  if (auto* g = grid.get()) g->cellSize = {0.f, -sizeCell};
  if (transform().childCount() > 0) {
    auto& first = transform().child(0);
    // Only an empty reference is filled from the hierarchy, so one set in content wins. Each index
    // is checked against the child count first.
    if (!refFlagColumn && first.childCount() > 1) refFlagColumn = first.child(1).gameObject().ref();
    if (!refFlagEnd && first.childCount() > 2) refFlagEnd = first.child(2).gameObject().ref();
  }
  // Leaving here also skips the binding below, so without a flag column the flag's arrival does
  // not lead to the blink and the win.
  if (!refFlagColumn) {
    spdlog::error("ZUM Error get child flagColumn in BossHighStriker");
    return;
  }
  if (auto* flag = tweenFlag.get()) {
    flag->duration = duration;
    // The listener is added once even if start runs again; a second one would start two Closing
    // coroutines on each arrival. It holds a Ref rather than this, so an arrival after the striker
    // is gone does nothing.
    if (!arrivalBound_) {
      auto self = ref<BossHighStriker>();
      flag->onForwardArrived.addListener([self] {
        if (auto* s = self.get()) s->OnBlinkMulIndex();
      });
      arrivalBound_ = true;
    }
  }
}

void BossHighStriker::OnEnterHighStriker() {
  auto* hud = Runner::Core::UI::HudManager::Instance();
  if (auto* meter = hud ? hud->BossHighStrikerMeter() : nullptr) meter->OnSelectPowerUp();
}

void BossHighStriker::SettingUp(float _ratio) {
  auto* parent = root.get();
  if (parent) {
    // The loop runs over a copy of the child list, so destroying cells cannot disturb the
    // iteration. Each old cell is switched off first, which hides it whenever the destruction
    // takes effect.
    for (auto& child : std::vector(parent->transform().children())) {
      child->setActive(false);
      engine::Engine::get().destroy(*child);
    }
  }
  listItem.clear();
  ratio = _ratio;
  indexMul = high_striker::IndexMul(ratio);
  const int reached = high_striker::ReachedCell(indexMul);
  if (auto* t = cellTemplate.get()) t->setActive(false);
  if (parent && cellTemplate) {
    for (int i = 0; i < high_striker::CellCount(indexMul); ++i) {
      auto& cell = engine::instantiate(*cellTemplate, &parent->transform());
      cell.transform().setLocalPosition(glm::vec3(0.f));
      cell.transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
      listItem.push_back(cell.ref());
      if (cell.transform().childCount() > 0) {
        auto& sprite = cell.transform().child(0);
        // Only the height follows the cell size: with the default 1.23 the Y scale is 1.56 * 1.23,
        // about 1.92, while X keeps the template's value.
        sprite.setLocalScale({sprite.localScale().x, 1.56f * sizeCell, 1.f});
      }
      // Cells up to the reached one run through the gradient (cell 0 alone takes its start).
      const glm::vec4 colour =
          i <= reached ? gradient.Evaluate(reached > 0 ? float(i) / float(reached) : 0.f)
                       : defaultColor;
      // With reached at 4, cells 0 to 4 sample the gradient at 0, 0.25, 0.5, 0.75 and 1, and cells
      // from 5 up take defaultColor.
      setCellColour(cell, colour);
      if (cell.transform().childCount() > 1)
        if (auto* text =
                cell.transform().child(1).gameObject().getComponentInChildren<engine::ui::Text>(
                    true))
          text->setText(high_striker::CellLabel(i));
      cell.transform().setLocalScale(glm::vec3(1.f));
      // Switched on last, once the cell is placed, coloured and labelled.
      cell.setActive(true);
    }
  }
  if (auto* g = grid.get()) g->Reposition();
  scaleY = high_striker::ColumnScaleY(reached, sizeCell);
  if (auto* column = refFlagColumn.get()) column->transform().setLocalScale({1.f, scaleY, 1.f});
  // The pivot is read only after the column has been scaled, so if it hangs under the column its
  // position already matches the new height.
  auto* pivot = refEndPivot.get();
  if (!pivot) {
    spdlog::error("high striker \"{}\": no end pivot", gameObject().name());
    return;
  }
  if (auto* end = refFlagEnd.get()) end->transform().setPosition(pivot->transform().position());
  auto* flag = tweenFlag.get();
  auto* rise = flag && !flag->animations.empty() && flag->animations.front().animation
                   ? dynamic_cast<engine::tween::PositionAnimation*>(
                         flag->animations.front().animation.get())
                   : nullptr;
  // The climb can be retargeted only when the tween's first entry is a position animation;
  // otherwise its end height stays as it was.
  if (!rise) {
    spdlog::error("high striker \"{}\": the flag tween's first animation is not a position",
                  gameObject().name());
    return;
  }
  // Only Y changes, so the path keeps its own X and Z. With the pivot at height 6 and the default
  // offset of 1, the flag stops at 5.
  rise->to.y = pivot->transform().position().y - offsetFlagY;
}

void BossHighStriker::FlagMover(float timeToWait) {
  // Dividing by the speed makes a taller column take longer at the same pace: scaleY 2 at speed
  // 0.1 lasts 20 seconds. A speed of zero or less falls back to the fixed duration.
  if (auto* flag = tweenFlag.get()) flag->duration = speedY > 0.f ? scaleY / speedY : duration;
  startCoroutine(FlagAfter(timeToWait));
}

engine::Coroutine BossHighStriker::FlagAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  PlayTweenFlag();
  if (auto* s = sound()) s->PlayEffectFlagRaise();
}

void BossHighStriker::PlayTweenFlag() {
  if (auto* flag = tweenFlag.get()) {
    // Rewinding first makes the tween run its full length even if it has been played before.
    flag->setNormalizedTime(0.f);
    flag->playForward();
  }
}

void BossHighStriker::PlayTweenButton() {
  if (auto* button = tweenButton.get()) {
    button->setNormalizedTime(0.f);
    button->playForward();
  }
}

void BossHighStriker::OnBlinkMulIndex() {
  const int reached = high_striker::ReachedCell(indexMul);
  if (reached >= 0 && reached < int(listItem.size()))
    if (auto* cell = listItem[size_t(reached)].get())
      if (auto* blink = cellBlink(*cell)) {
        // Cells differ in colour, so the blink's start is taken from this cell at the moment it
        // plays. Both animation kinds are handled because a sprite may be coloured through a mesh
        // material or a UI graphic.
        const glm::vec4 current = cellColour(*cell);
        if (auto* c = blink->animationOf<engine::tween::MaterialColourAnimation>())
          c->from = current;
        if (auto* c = blink->animationOf<engine::tween::ColourAnimation>()) c->from = current;
        blink->setNormalizedTime(0.f);
        blink->playForward();
      }
  if (auto* s = sound()) s->PlayEffectFlagFly();
  // Runs even when no cell or blink was found, so the level still ends.
  startCoroutine(Closing());
}

// Each call starts its own Closing, so using this as well as OnBlinkMulIndex would report the win
// twice.
void BossHighStriker::OnFinishFlagWaving() { startCoroutine(Closing()); }

engine::Coroutine BossHighStriker::Closing() {
  co_await engine::WaitForSeconds{1.5f};
  if (auto* s = sound()) s->PlayEffectUIVictory();
  // The ratio is read after the wait, so a SettingUp call during those 1.5 seconds would change
  // the reported multiplier.
  if (auto* gm = GameMaster::Instance()) gm->OnEndGameWinningCallBack(ratio);
}

// Null when no flag is set, so the caller has to check it.
engine::Transform* BossHighStriker::GetFollowerForCamera() {
  return refFlag ? &refFlag->transform() : nullptr;
}

// A cell's colour is its first child's (the sprite's): its meshes' and graphics' colour.
void BossHighStriker::setCellColour(engine::GameObject& cell, const glm::vec4& colour) {
  if (cell.transform().childCount() == 0) return;
  auto& sprite = cell.transform().child(0).gameObject();
  for (auto* m : sprite.getComponentsInChildren<engine::MeshRenderer>(true))
    m->material().colour = colour;
  for (auto* g : sprite.getComponentsInChildren<engine::ui::Graphic>(true)) g->colour = colour;
}

glm::vec4 BossHighStriker::cellColour(engine::GameObject& cell) {
  if (cell.transform().childCount() == 0) return glm::vec4(1.f);
  auto& sprite = cell.transform().child(0).gameObject();
  // The first mesh found speaks for the whole sprite, since setCellColour gives them all one
  // colour. A graphic is the second choice, and white stands for a cell with neither.
  if (auto* m = sprite.getComponentInChildren<engine::MeshRenderer>(true))
    return m->material().colour;
  if (auto* g = sprite.getComponentInChildren<engine::ui::Graphic>(true)) return g->colour;
  return glm::vec4(1.f);
}
