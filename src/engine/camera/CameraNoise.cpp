#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <numbers>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace engine::camera {

namespace {
// Two sines per axis whose frequencies share no small ratio, so the sum never settles into a
// visible loop. The weights add up to 1, which bounds every channel by 1.
constexpr float kMainWeight = 0.65f, kDetailWeight = 0.35f;
constexpr float kDetailRatio = 2.318f;

float hashPhase(int seed, int channel, int which) {
  uint32_t h = uint32_t(seed) * 747796405u + uint32_t(channel) * 2891336453u +
               uint32_t(which) * 277803737u + 1013904223u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return float(h % 10000u) / 10000.f * 2.f * std::numbers::pi_v<float>;
}
}  // namespace

void CameraNoise::reflect(FieldIO& io) {
  field(io, "amplitudeGain", amplitudeGain);
  field(io, "frequencyGain", frequencyGain);
  field(io, "positionAmplitude", positionAmplitude);
  field(io, "rotationAmplitude", rotationAmplitude);
  field(io, "frequency", frequency);
  field(io, "seed", seed);
}

void CameraNoise::awake() {
  if (auto* cam = getComponent<VirtualCamera>()) cam->setNoise(this);
}

void CameraNoise::advance(float dt) {
  phase_ += dt * frequency * frequencyGain;
  // Keep the float precise over long sessions; both sines repeat after 1000 cycles.
  if (phase_ > 1000.f) phase_ = std::fmod(phase_, 1000.f);
}

float CameraNoise::channel(int index) const {
  constexpr float tau = 2.f * std::numbers::pi_v<float>;
  return kMainWeight * std::sin(tau * phase_ + hashPhase(seed, index, 0)) +
         kDetailWeight * std::sin(tau * kDetailRatio * phase_ + hashPhase(seed, index, 1));
}

glm::vec3 CameraNoise::positionOffset() const {
  return amplitudeGain * positionAmplitude * glm::vec3(channel(0), channel(1), channel(2));
}

glm::vec3 CameraNoise::rotationOffset() const {
  return amplitudeGain * rotationAmplitude * glm::vec3(channel(3), channel(4), channel(5));
}

}  // namespace engine::camera
