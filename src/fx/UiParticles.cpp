/*
 * Turns each living particle into one image command in the UI draw list, placed through the
 * element's frame and carrying the element's clip and group alpha. Without a particle system or
 * particles it adds nothing.
 */
#include "fx/UiParticles.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

void UiParticles::appendTo(engine::ui::DrawList& out, const engine::ui::DrawState& state) const {
  auto* ps = getComponent<engine::ParticleSystem>();
  if (!ps || ps->particles().empty()) return;
  const engine::ui::Affine2& m = state.frame.toDesign;
  const float scale = glm::length(m.x);
  const glm::vec4 tint = finalColour(state.alpha);
  for (const engine::Particle& p : ps->particles()) {
    if (p.remainingLifetime <= 0.f) continue;  // killed by effect code this frame
    const glm::vec2 at = m.apply(glm::vec2(p.position));
    // One scale serves both sides, so the image is square: size 10 at scale 2 gives a half of 10
    // and a 20 by 20 rectangle.
    const float half = 0.5f * p.size * scale;
    engine::ui::DrawCommand c;
    c.kind = engine::ui::DrawCommand::Kind::Image;
    c.objectId = gameObject().instanceId();
    c.rect = {at - glm::vec2(half), at + glm::vec2(half)};
    c.rotationDegrees = p.rotation;
    // Clamped after multiplying, so a particle colour of 2 can still brighten a tint of 0.4 to
    // 0.8.
    c.colour = glm::clamp(tint * p.colour, glm::vec4(0.f), glm::vec4(1.f));
    c.groupAlpha = state.alpha;
    c.clipped = state.clipped;
    c.clip = state.clip;
    c.sprite = ps->texture;
    out.commands.push_back(std::move(c));
  }
}
