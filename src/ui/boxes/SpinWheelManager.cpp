/*
 * Draws a weighted or forced slice, turns the wheel onto it and builds the wheel's graphics from
 * the item list. A click leads to Spin(), which fixes the result and the end angle before anything
 * moves; update() then only animates towards them, with one phase step and one Pose() a frame, and
 * reports the index when both phase flags are down. The steps share rotationSpin, the angle within
 * the current turn, and mSpinCount, the turns completed. AutoGenerateSpin() has to succeed before
 * SliceImage() can find anything.
 */
#include "ui/boxes/SpinWheelManager.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Runner::Core::UI {

void SpinWheelManager::SliceInfo::reflect(engine::FieldIO& io) {
  engine::field(io, "text", text);
  engine::field(io, "icon", icon);
  engine::field(io, "chance", chance);
  engine::field(io, "color", color);
}

void SpinWheelManager::SliceContent::reflect(engine::FieldIO& io) {
  engine::field(io, "text", text);
  engine::field(io, "icon", icon);
}

// The strings are the keys that content uses, so renaming one cuts off existing data. Spin state
// and ListSlices are left out because Spin() and AutoGenerateSpin() produce them at run time.
void SpinWheelManager::reflect(engine::FieldIO& io) {
  engine::field(io, "items", items);
  engine::field(io, "wheel", wheel);
  engine::field(io, "handle", handle);
  engine::field(io, "startButton", startButton);
  engine::field(io, "happyParticle", happyParticle);
  engine::field(io, "reverseWheelRotation", reverseWheelRotation);
  engine::field(io, "reverseHandleRotation", reverseHandleRotation);
  engine::field(io, "spinSpeed", spinSpeed);
  engine::field(io, "minSpinSpeed", minSpinSpeed);
  engine::field(io, "spinRounds", spinRounds);
  engine::field(io, "autoGenerateParent", autoGenerateParent);
  engine::field(io, "forceResult", forceResult);
  engine::field(io, "sliceSprite", sliceSprite);
  engine::field(io, "randomColor", randomColor);
  engine::field(io, "hasItemSpace", hasItemSpace);
  engine::field(io, "spaceSize", spaceSize);
  engine::field(io, "spaceColor", spaceColor);
  engine::field(io, "generateItemsContent", generateItemsContent);
  engine::field(io, "generateItemsText", generateItemsText);
  engine::field(io, "itemsTextPosition", itemsTextPosition);
  engine::field(io, "itemsTextColor", itemsTextColor);
  engine::field(io, "itemsTextSize", itemsTextSize);
  engine::field(io, "itemsTextAlignment", itemsTextAlignment);
  engine::field(io, "itemsHasOutline", itemsHasOutline);
  engine::field(io, "itemsOutlineColor", itemsOutlineColor);
  engine::field(io, "generateItemsIcon", generateItemsIcon);
  engine::field(io, "itemsIconPosition", itemsIconPosition);
  engine::field(io, "itemsIconSize", itemsIconSize);
}

// With chances 1, 3, 6 and r = 3 the running sums are 1 and 4, so slice 1 is taken; r = 4 to 9
// gives slice 2. A chance of 0 does not raise the sum, so the loop cannot stop on it. The sum is
// 64-bit so that large chances do not overflow. When no sum exceeds r, as when all chances are 0,
// the last slice is returned.
int SpinWheelManager::PickByChance(const std::vector<int>& chances, int r) {
  long long sum = 0;
  for (size_t i = 0; i < chances.size(); ++i) {
    sum += chances[i];
    if (sum > r) return int(i);
  }
  return chances.empty() ? -1 : int(chances.size()) - 1;
}

SpinWheelManager::PointerPose SpinWheelManager::PointerFor(float rotation, float degree,
                                                           bool reverse) {
  PointerPose pose;
  // Before a build or a spin itemDegree is 0; the test keeps fmod and the divisions below from
  // running on it and leaves the pointer at rest.
  if (!(degree > 0.f)) return pose;
  // fmod keeps the sign of the rotation, which is zero or negative here, so the minus makes p
  // positive: rotation -50 with 45 degree slices gives p = 5.
  float p = -std::fmod(rotation, -degree);  // how far into the current slice, 0..degree
  if (p > degree * 0.5f) {
    p = degree * 0.5f;
    pose.passedHalf = true;
  }
  // The pointer rises during the first quarter of a slice, falls during the second and rests at 0
  // for the other half. For 45 degree slices q is 11.25: p = 5 gives 20 degrees, p = 15 gives 30
  // on the way back, and p = 30 is clamped to 22.5, which gives 0.
  const float q = degree * 0.25f;
  const float dir = reverse ? -1.f : 1.f;
  if (p > q) {
    pose.angle = dir * (45.f - (p - q) / q * 45.f);  // swinging back
  } else {
    pose.angle = dir * (p / q * 45.f);  // pushed up by the passing slice
    pose.tick = true;
  }
  return pose;
}

// With speeds 400 and 40 over 720 degrees, 360 travelled gives 40 + 360 x 0.5 = 220. The lower
// bound matters because a speed that fell to 0 would leave the wheel short of its slice for ever.
float SpinWheelManager::SlowingSpeed(float travelled, float distance, float fullSpeed,
                                     float minSpeed) {
  if (!(distance > 0.f)) return minSpeed;
  const float left = 1.f - travelled / distance;
  return std::max(minSpeed, minSpeed + (fullSpeed - minSpeed) * left);
}

void SpinWheelManager::OnSpinButtonClick() {
  forceResult = -1;
  if (!IsWheelSpinning()) Spin();
}

void SpinWheelManager::OnSpinButtonClick(int result) {
  forceResult = result;
  if (!IsWheelSpinning()) Spin();
}

// The checks come before any state is changed, so a refused spin leaves the button usable and the
// wheel where it was. At least 3 rounds are needed because the last two belong to the slowing
// phase and one must remain for full speed.
void SpinWheelManager::Spin() {
  if (items.size() < 3) {
    spdlog::error("Minimum Items Count Is 3.");
    return;
  }
  if (spinRounds < 3) {
    spdlog::error("Minimum Spin Count Is 3.");
    return;
  }
  // Written as a negated comparison so that NaN is refused as well as zero and negative speeds.
  if (!(spinSpeed > 0.f) || !(minSpinSpeed > 0.f)) {
    spdlog::error("Negative speed or 0 value will not work.");
    return;
  }
  if (auto* b = startButton.get()) b->setInteractable(false);
  if (auto* w = wheel.get()) w->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
  if (auto* h = handle.get()) h->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
  mSpinCount = 0;
  rotationSpin = 0.f;
  std::vector<int> chances;
  long long total = 0;
  for (auto& s : items) {
    // Negative chances count as 0, here and in the total alike, so the range of r always matches
    // the sums PickByChance() builds.
    chances.push_back(std::max(0, s.chance));
    total += std::max(0, s.chance);
  }
  // The draw is made on every spin, also a forced one.
  const int r = engine::Engine::get().random().range(0, int(std::min<long long>(total, INT32_MAX)));
  selectedItem = PickByChance(chances, r);
  if (forceResult != -1) {
    if (forceResult >= 0 && forceResult < int(items.size()))
      selectedItem = forceResult;
    else
      spdlog::warn("ZUM wheel: forced slice {} is not on the wheel; the draw stands", forceResult);
    // A forced result serves one spin only; leaving it set would carry it into a later one.
    forceResult = -1;
  }
  // With 8 slices itemDegree is 45, and slice 3 ends at -135. The index stays below the item
  // count, so finalRotation is always above -360 and fits within one turn.
  itemDegree = 360.f / float(items.size());
  finalRotation = -itemDegree * float(selectedItem);
  tickSFXPlayed = false;
  isSpinning = true;
  isSpinningFianl = false;
}

// Pose() comes before the finish report, so the wheel already stands at its final angle when
// listeners ask where the won slice is.
void SpinWheelManager::update() {
  if (!IsWheelSpinning()) return;
  const float dt = engine::Engine::get().time().deltaTime();
  if (isSpinning)
    StepPhaseOne(dt);
  else
    StepPhaseTwo(dt);
  Pose();
  if (!IsWheelSpinning()) OnFinishedSpin();
}

void SpinWheelManager::StepPhaseOne(float dt) {
  rotationSpin -= spinSpeed * dt;
  // A loop and not a single test, because a long frame can cover more than one turn. With 7 rounds
  // the phase ends on the fifth completed turn; a rotation of -370 at that moment goes on as -10.
  while (rotationSpin <= -360.f) {
    rotationSpin += 360.f;
    ++mSpinCount;
    if (mSpinCount >= spinRounds - 2) {
      // The angle past the turn is kept, so the wheel goes on without a jump.
      isSpinning = false;
      isSpinningFianl = true;
      mFinalSpinSpeed = spinSpeed;
      return;
    }
  }
}

void SpinWheelManager::StepPhaseTwo(float dt) {
  // Two turns plus the slice's own angle: for finalRotation -135 the distance is 855. Travelled
  // counts from the start of this phase, so with 7 rounds, 6 turns done and rotation -90 it is 360
  // + 90 = 450.
  const float distance = 720.f - finalRotation;
  const float travelled = 360.f * float(mSpinCount - spinRounds + 2) - rotationSpin;
  mFinalSpinSpeed = SlowingSpeed(travelled, distance, spinSpeed, minSpinSpeed);
  rotationSpin -= mFinalSpinSpeed * dt;
  // Wrapping stops once all rounds are counted. In the last stretch the angle has to run on down
  // to finalRotation, and one more wrap would lift it above the target again.
  while (mSpinCount < spinRounds && rotationSpin <= -360.f) {
    rotationSpin += 360.f;
    ++mSpinCount;
  }
  if (mSpinCount >= spinRounds && rotationSpin <= finalRotation) {
    rotationSpin = finalRotation;  // lands exactly on the slice
    isSpinningFianl = false;
  }
}

void SpinWheelManager::Pose() {
  const float dir = reverseWheelRotation ? -1.f : 1.f;
  if (auto* w = wheel.get()) w->transform().setLocalEulerAngles({0.f, 0.f, dir * rotationSpin});
  // The pointer is worked out from the unreversed angle, because PointerFor() expects one that
  // counts downwards; reverseWheelRotation changes only what is shown.
  const PointerPose pose = PointerFor(rotationSpin, itemDegree, reverseHandleRotation);
  // Re-arms the tick in the second half of a slice. The rise lasts several frames, and without the
  // flag the sound would start again on each of them.
  if (pose.passedHalf) tickSFXPlayed = false;
  if (auto* h = handle.get()) h->transform().setLocalEulerAngles({0.f, 0.f, pose.angle});
  if (pose.tick && !tickSFXPlayed) {
    tickSFXPlayed = true;
    if (auto* sound = SoundManager::instance()) sound->PlayEffectWheelSpin();
  }
  // The identity rotation; glm takes w first. It has to be set again after each turn of the wheel,
  // since the contents hang below it and turn with it.
  const glm::quat upright(1.f, 0.f, 0.f, 0.f);
  for (auto& s : ListSlices) {
    if (auto* t = s.text.get()) t->transform().setRotation(upright);
    if (auto* i = s.icon.get()) i->transform().setRotation(upright);
  }
}

// Both phase flags are already down here, so a listener may start the next spin; the local copy
// keeps this spin's index for the log line.
void SpinWheelManager::OnFinishedSpin() {
  const int result = selectedItem;
  auto keep = shared_from_this();  // a listener may close the wheel
  _onFinishSpin.invoke(result);
  std::string said = "You have won, item : " + std::to_string(result);
  // Checked after the listeners have run, since one of them may have refilled items. A text of
  // spaces only, which WheelManager uses for slices without an amount, is left out of the message.
  if (result >= 0 && result < int(items.size())) {
    const std::string& text = items[size_t(result)].text;
    if (text.find_first_not_of(' ') != std::string::npos) said += " ( " + text + " )";
  }
  spdlog::debug("{}", said);
  if (auto* p = happyParticle.get()) p->play();
  if (auto* b = startButton.get()) b->setInteractable(true);
  if (auto* sound = SoundManager::instance()) sound->PlayEffectWheelDone();
}

// Removes every child of autoGenerateParent, so nothing hand-made can be kept there. The
// references in ListSlices go first, and the children are collected before destroying because that
// changes the list being walked.
void SpinWheelManager::clearGenerated() {
  auto* parent = autoGenerateParent.get();
  ListSlices.clear();
  if (!parent) return;
  std::vector<engine::GameObject*> old;
  for (auto& c : parent->transform().children()) old.push_back(c.get());
  for (auto* g : old) engine::Engine::get().destroyImmediate(*g);
}

namespace {
// Each generated object gets its RectTransform here, which is why callers use getComponent without
// a null test. The parent must belong to a scene; AutoGenerateSpin() checks that first.
engine::GameObject& uiChild(engine::GameObject& parent, const std::string& name) {
  auto& g = parent.scene()->createObject(name, &parent.transform());
  g.addComponent<engine::ui::RectTransform>();
  return g;
}
// Picks a random hue at full saturation, then lifts each channel to at least 0.25. A random value
// of 0.25 gives h = 1.5 and x = 0.5, so (0.5, 1, 0) becomes (0.625, 1, 0.25).
glm::vec4 randomSliceColour() {
  auto& r = engine::Engine::get().random();
  const float h = r.value() * 6.f;
  const float x = 1.f - std::abs(std::fmod(h, 2.f) - 1.f);
  glm::vec3 c = h < 1   ? glm::vec3(1, x, 0)
                : h < 2 ? glm::vec3(x, 1, 0)
                : h < 3 ? glm::vec3(0, 1, x)
                : h < 4 ? glm::vec3(0, x, 1)
                : h < 5 ? glm::vec3(x, 0, 1)
                        : glm::vec3(1, 0, x);
  return {0.25f + 0.75f * c, 1.f};
}
}  // namespace

// All refusals come before clearGenerated(), so a failed build leaves the previous slices
// standing.
bool SpinWheelManager::AutoGenerateSpin() {
  if (items.size() < 3) {
    spdlog::error("Minimum Items Count Is 3.");
    return false;
  }
  for (auto& s : items)
    if (s.chance < 0) {
      spdlog::error("Items chance can't be negative.");
      return false;
    }
  auto* parent = autoGenerateParent.get();
  if (!parent || !parent->scene()) {
    spdlog::warn("ZUM wheel on \"{}\": nowhere to build the slices", name());
    return false;
  }
  clearGenerated();
  const int n = int(items.size());
  itemDegree = 360.f / float(n);
  auto& slices = uiChild(*parent, "slices");
  slices.getComponent<engine::ui::RectTransform>()->stretchToParent();
  for (int i = 0; i < n; ++i) {
    auto& s = uiChild(slices, "slice " + std::to_string(i));
    s.getComponent<engine::ui::RectTransform>()->stretchToParent();
    auto& img = s.addComponent<engine::ui::Image>();
    img.sprite = sliceSprite;
    img.imageType = engine::ui::ImageType::Filled;
    img.fillMethod = engine::ui::FillMethod::Radial360;
    img.fillOrigin = engine::ui::FillOrigin::Top360;
    img.fillClockwise = true;
    // Each slice is a full-size image cut to its share, 0.125 of the disc for 8 slices.
    img.setFillAmount(1.f / float(n));
    img.raycastTarget = false;
    img.colour = randomColor ? randomSliceColour() : items[size_t(i)].color;
    // The cut runs clockwise from the top; turned so that slice i is centred on i x itemDegree.
    s.transform().setLocalEulerAngles(
        {0.f, 0.f, itemDegree * (float(i) + 1.f) - itemDegree * 0.5f});
  }
  if (hasItemSpace) {
    auto& spaces = uiChild(*parent, "spaces");
    auto* rt = spaces.getComponent<engine::ui::RectTransform>();
    rt->stretchToParent();
    // Read after stretching, when the rectangle has its parent's size. Half the shorter side keeps
    // the lines inside the disc if the area is not square.
    const float radius = 0.5f * std::min(rt->rect().width(), rt->rect().height());
    for (int i = 0; i < n; ++i) {
      auto& line = uiChild(spaces, "space " + std::to_string(i));
      auto* lr = line.getComponent<engine::ui::RectTransform>();
      // The pivot at the bottom centre puts one end of the line on the wheel's middle and makes it
      // turn about that point. The added half slice sets it on a border: 22.5, 67.5 and so on for
      // 8 slices.
      lr->pivot = {0.5f, 0.f};
      lr->sizeDelta = {spaceSize, radius};
      auto& img = line.addComponent<engine::ui::Image>();
      img.colour = spaceColor;
      img.raycastTarget = false;
      line.transform().setLocalEulerAngles({0.f, 0.f, itemDegree * (float(i) + 0.5f)});
    }
  }
  if (generateItemsContent) {
    auto& contents = uiChild(*parent, "items");
    contents.getComponent<engine::ui::RectTransform>()->stretchToParent();
    for (int i = 0; i < n; ++i) {
      auto& holder = uiChild(contents, "item " + std::to_string(i));
      // Turning the holder lets text and icon be placed straight up from the centre and still lie
      // on the middle line of slice i.
      holder.transform().setLocalEulerAngles({0.f, 0.f, itemDegree * float(i)});
      SliceContent content;
      if (generateItemsText) {
        auto& t = uiChild(holder, "text");
        auto* r = t.getComponent<engine::ui::RectTransform>();
        r->sizeDelta = {itemsTextSize * 4.f, itemsTextSize * 1.5f};
        r->setAnchoredPosition({0.f, itemsTextPosition});
        auto& label = t.addComponent<engine::ui::Text>();
        label.text = items[size_t(i)].text;
        label.fontSize = itemsTextSize;
        label.colour = itemsTextColor;
        label.alignment = itemsTextAlignment;
        label.wrap = false;
        content.text = t.ref();
      }
      if (generateItemsIcon) {
        auto& ic = uiChild(holder, "icon");
        auto* r = ic.getComponent<engine::ui::RectTransform>();
        r->sizeDelta = {itemsIconSize, itemsIconSize};
        r->setAnchoredPosition({0.f, itemsIconPosition});
        auto& img = ic.addComponent<engine::ui::Image>();
        img.sprite = items[size_t(i)].icon;
        img.preserveAspect = true;
        img.raycastTarget = false;
        content.icon = ic.ref();
      }
      // Added even when both text and icon are switched off, so index i here stays the same slice
      // as items[i].
      ListSlices.push_back(content);
    }
  }
  // update() poses only during a spin, so a fresh wheel needs this call to set its texts and icons
  // upright.
  Pose();
  return true;
}

// Relies on the name "slices" and the child order given by AutoGenerateSpin(). The next rebuild
// destroys the object, so callers should use the pointer at once and not store it.
engine::GameObject* SpinWheelManager::SliceImage(int index) const {
  auto* parent = autoGenerateParent.get();
  auto* slices = parent ? parent->transform().find("slices") : nullptr;
  if (!slices || index < 0 || size_t(index) >= slices->childCount()) return nullptr;
  return &slices->child(size_t(index)).gameObject();
}

}  // namespace Runner::Core::UI
