/*
 * Checks what the player sees of the hero: poses, weapon, hat and skin, the flash on a change of
 * size, the power label, pop-ups and strike effects. Choices are made by setting shared variables
 * or calling the player, and the results are read from the hero's child objects, renderers and
 * tweens. Several checks come right after a change with no frame between, so they demand an
 * immediate effect. Timed checks sit just before and just after the expected moment. The strike
 * test also builds a small boss area, to follow an animation event through to the boss's health.
 */
#include <filesystem>
#include <functional>

#include "endgame/BossContainer.h"
#include "endgame/EndgameHandler.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/SceneRenderer.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "player/HeroWorld.h"
#include "player/PlayerIngameWardrobe.h"
#include "player/PlayerVFX.h"

namespace {

// Looks up a child of the hero by its path. It uses EXPECT because ASSERT cannot be used in a
// function that returns a value. A missing part gives null after the failure is recorded, and
// callers use the result directly.
engine::GameObject* part(HeroWorld& w, const char* path) {
  auto* t = w.hero->transform().find(path);
  EXPECT_NE(t, nullptr) << path;
  return t ? &t->gameObject() : nullptr;
}

TEST(PlayerPresentationTest, TheFirstPoseFacesTheCameraWithoutAWeaponOnLevelOne) {
  struct Case {
    int displayed;
    const char* pose;
  };
  // Level 7 is there beside level 2 to show that only the first level has the pose without a
  // weapon.
  for (const Case c :
       {Case{1, "Flipped_Idle_No_Weapon"}, Case{2, "Flipped_Idle"}, Case{7, "Flipped_Idle"}}) {
    HeroWorld w({.realLevel = c.displayed, .displayedLevel = c.displayed});
    w.step();
    EXPECT_EQ(w.animator().selfAnimator->currentStateName(), c.pose);
    EXPECT_TRUE(w.animator().IsPreIngame());
    w.tapToPlay();
    EXPECT_FALSE(w.animator().IsPreIngame());
  }
}

TEST(PlayerPresentationTest, TheWardrobeFollowsTheChosenWeaponAtOnce) {
  HeroWorld w;
  w.step();
  auto& wardrobe = *w.pc->PlayerIngameWardrobe();
  EXPECT_TRUE(part(w, "Model/Body/ArmR/Sword")->activeSelf());
  EXPECT_FALSE(part(w, "Model/Body/ArmR/Hammer")->activeSelf());
  EXPECT_EQ(wardrobe.CurrentWeapon(), part(w, "Model/Body/ArmR/Sword"));
  EXPECT_EQ(w.animator().WeaponIndexInHierarchy(), 0);
  EXPECT_EQ(w.animator().selfAnimator->getInteger("Weapon Index"), 0);
  EXPECT_EQ(wardrobe.weaponInfo.get(),
            part(w, "Model/Body/ArmR/Sword")->getComponent<WeaponInfo>());

  // No frame is run before the checks, so the model, the animator's index and the weapon info must
  // change within SetValue itself. Otherwise a strike in the same frame could use the old weapon's
  // damage.
  w.asset<StringVariable>("Chosen weapon")->SetValue("weapon_hammer");
  EXPECT_FALSE(part(w, "Model/Body/ArmR/Sword")->activeSelf());
  EXPECT_TRUE(part(w, "Model/Body/ArmR/Hammer")->activeSelf());
  EXPECT_EQ(w.animator().selfAnimator->getInteger("Weapon Index"), 2);
  ASSERT_TRUE(wardrobe.weaponInfo);
  EXPECT_EQ(wardrobe.weaponInfo->perfectStrikeFinalDamage, 2);

  w.asset<StringVariable>("Chosen hat")->SetValue("hat_crown");
  EXPECT_TRUE(part(w, "Model/Body/Head/Crown")->activeSelf());
  EXPECT_FALSE(part(w, "Model/Body/Head/Cap")->activeSelf());
}

TEST(PlayerPresentationTest, TheChosenSkinIsTheBodyTextureAndASkinWithoutOneShowsTheDefault) {
  HeroWorld w;
  w.step();
  auto& wardrobe = *w.pc->PlayerIngameWardrobe();
  ASSERT_TRUE(wardrobe.bodyRenderer);
  EXPECT_EQ(&wardrobe.bodyRenderer->gameObject(), part(w, "Model/Body/Mesh"));
  struct Case {
    const char* hero;
    const char* texture;
  };
  // The unknown hero comes last, after the robot. It must bring back the knight's texture, which
  // shows that the body is really reset and does not just keep the previous skin.
  for (const Case c :
       {Case{"hero_knight", "textures/hero_knight.png"},
        Case{"hero_ninja", "textures/hero_ninja.png"},
        Case{"hero_viking", "textures/hero_viking.png"},
        Case{"hero_robot", "textures/hero_robot.png"},
        Case{"hero_not_in_the_catalogue", "textures/hero_knight.png"}}) {  // no entry
    w.asset<StringVariable>("Chosen hero")->SetValue(c.hero);
    EXPECT_EQ(wardrobe.BodyTexture(), c.texture) << c.hero;
    EXPECT_EQ(wardrobe.bodyRenderer->texture, c.texture) << c.hero;
    // Choosing a skin only names the texture. Whether the image file is there is therefore checked
    // separately in the next line.
    EXPECT_FALSE(wardrobe.bodyRenderer->textureResolved()) << "loaded when next drawn";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GAME_CONTENT_DIR) / c.texture));
  }
}

TEST(PlayerPresentationTest, EachHeroWearsItsOwnCopyOfTheBodyMaterial) {
  HeroWorld w;
  auto& first = *w.pc;
  auto& second = w.spawnHero({3.f, 0.02f, 0.f});
  w.startRunning();
  auto& a = *first.PlayerIngameWardrobe();
  auto& b = *second.PlayerIngameWardrobe();
  // Two heroes are alive at once, and sharing a material or a renderer would make a change to one
  // appear on the other.
  ASSERT_NE(a.BodyMaterial(), nullptr);
  EXPECT_NE(a.BodyMaterial(), b.BodyMaterial());
  EXPECT_NE(a.CurrentHatRenderer(), b.CurrentHatRenderer());
  EXPECT_NE(a.CurrentWeaponRenderer(), b.CurrentWeaponRenderer());
  // A look given to one hero alone stays on it.
  a.bodyRenderer->setTexture("textures/hero_pirate.png");
  // Both the texture and the colour are changed, because the renderer holds the one and the
  // material the other. The second hero must keep the knight's skin and plain white.
  a.BodyMaterial()->colour = {1.f, 0.f, 0.f, 1.f};
  EXPECT_EQ(b.bodyRenderer->texture, "textures/hero_knight.png");
  EXPECT_EQ(b.BodyMaterial()->colour, glm::vec4(1.f));
  // A hero made afterwards starts from the template, not from the first hero's look.
  auto& third = w.spawnHero({-3.f, 0.02f, 0.f});
  w.step();
  EXPECT_EQ(third.PlayerIngameWardrobe()->BodyMaterial()->colour, glm::vec4(1.f));
}

TEST(PlayerPresentationTest, GrowingOrShrinkingWithFlashLightsTheBodyAndTheHatForAMoment) {
  struct Case {
    const char* what;
    std::function<void(HeroWorld&)> act;
    // Decides the expected fill right after the act: 0.6 with a flash, 0 without.
    bool flashes;
  };
  const std::vector<Case> cases = {
      {"a power gate", [](HeroWorld& w) { w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 15); },
       true},
      {"a hit on a grown hero",
       [](HeroWorld& w) {
         w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 40);
         // Growing flashes too, so this wait lets the first flash of 0.3 s go out. What is
         // measured afterwards belongs to the hit alone.
         w.run(0.5f);
         w.pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
       },
       true},
      {"a resize without flash", [](HeroWorld& w) { w.pc->UpdateSelfScale(0.3f, false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeroWorld w;
    // Taken before the second hero is made, because spawning replaces w.pc. The first hero must
    // stay unlit while the second one flashes.
    auto& bystander = *w.pc;
    w.spawnHero({3.f, 0.02f, 0.f});  // w.pc is this one
    w.startRunning();
    auto& wardrobe = *w.pc->PlayerIngameWardrobe();
    // A renderer without the property counts as unlit. A missing renderer gives -1, which matches
    // neither the lit nor the unlit value and so fails the check.
    auto fill = [](engine::MeshRenderer* r) {
      return r ? r->materialFloat("_FillAmount").value_or(0.f) : -1.f;
    };
    std::vector<engine::MeshRenderer*> hat =
        wardrobe.CurrentHat()->getComponentsInChildren<engine::MeshRenderer>();
    ASSERT_EQ(hat.size(), 2u);  // the cap and its brim
    // The arm is part of the same hero but must stay dark: the flash covers the body mesh and the
    // hat, not the whole model.
    auto* arm = part(w, "Model/Body/ArmL/Mesh")->getComponent<engine::MeshRenderer>();
    auto* otherBody = bystander.PlayerIngameWardrobe()->bodyRenderer.get();

    c.act(w);
    const float lit = c.flashes ? 0.6f : 0.f;
    EXPECT_FLOAT_EQ(fill(wardrobe.bodyRenderer.get()), lit);
    for (auto* r : hat) EXPECT_FLOAT_EQ(fill(r), lit);
    EXPECT_FLOAT_EQ(fill(arm), 0.f);
    EXPECT_FLOAT_EQ(fill(otherBody), 0.f);
    // The flash is held and then cut, not faded: still at full strength after 0.26 s and gone at
    // 0.32 s.
    w.run(0.26f);
    EXPECT_FLOAT_EQ(fill(wardrobe.bodyRenderer.get()), lit) << "held for 0.3 s";
    w.run(0.06f);
    EXPECT_FLOAT_EQ(fill(wardrobe.bodyRenderer.get()), 0.f);
    for (auto* r : hat) EXPECT_FLOAT_EQ(fill(r), 0.f);
  }
}

TEST(PlayerPresentationTest, TheFlashIsDrawnAsLightNotAsACut) {
  HeroWorld w;
  w.startRunning();
  w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 15);
  engine::SceneRenderer scene;
  engine::render::RenderFrame frame;
  // Collecting gathers the items to draw into the frame, so the material data meant for drawing
  // can be inspected there without looking at an image.
  scene.collect(w.engine, frame);
  const auto& body = w.pc->PlayerIngameWardrobe()->bodyRenderer->material();
  int flashing = 0;
  for (const auto& item : frame.items) {
    // Half is a threshold between unlit items at 0 and flashing ones at 0.6. Items without the
    // property are skipped as well.
    if (item.material.properties.getFloat("_FillAmount").value_or(0.f) < 0.5f) continue;
    ++flashing;
    EXPECT_EQ(item.material.fillMode, engine::render::FillMode::Flash);
  }
  EXPECT_EQ(flashing, 3);  // the body, the cap and its brim
  EXPECT_EQ(body.fillMode, engine::render::FillMode::Flash);
}

TEST(PlayerPresentationTest, ThePowerLabelIsPlayingUntilItsTweenArrives) {
  HeroWorld w;
  w.step();
  auto& label = w.label();
  EXPECT_FALSE(label.gameObject().activeSelf());
  EXPECT_FALSE(label.IsTweenPlayerPlaying());

  w.tapToPlay();  // shows the label
  auto* handler = label.displayingHandler.get();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler, label.getComponent<engine::tween::TweenPlayer>());
  EXPECT_TRUE(label.gameObject().activeSelf());
  EXPECT_TRUE(label.IsDisplaying());
  EXPECT_TRUE(label.IsTweenPlayerPlaying());
  EXPECT_TRUE(handler->isPlayingForward());
  EXPECT_LT(label.transform().localScale().x, label.TargetScale());
  // Resizing while it plays moves where the show animation ends instead of starting a tween.
  ASSERT_NE(label.tweenTransformScale(), nullptr);
  // The label is still growing at this point. The tween's end value has to follow the new target,
  // or the label would settle at the old size.
  w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 30);
  EXPECT_FLOAT_EQ(label.tweenTransformScale()->to.x, label.TargetScale());
  // Stops 0.06 s short of the end, then goes 0.02 s past it. The duration is read from the tween,
  // so the test still holds when the content changes it.
  w.run(handler->duration - 0.06f);
  EXPECT_TRUE(label.IsTweenPlayerPlaying());
  w.run(0.08f);
  EXPECT_FALSE(label.IsTweenPlayerPlaying());
  EXPECT_FLOAT_EQ(label.transform().localScale().x, label.TargetScale());

  w.pc->TakeFatalDamage(DYING_TYPE::FALLING_DOWN);
  w.step();  // the death hides the label: it plays back, then switches off
  EXPECT_TRUE(w.pc->IsDead());
  EXPECT_FALSE(label.IsDisplaying());
  EXPECT_TRUE(label.IsTweenPlayerPlaying());
  // The object has to stay active while the hiding animation plays, since it is switched off only
  // when that animation has arrived.
  EXPECT_TRUE(label.gameObject().activeSelf());
  w.run(handler->duration - 0.06f);
  EXPECT_TRUE(label.IsTweenPlayerPlaying());
  EXPECT_TRUE(label.gameObject().activeSelf());
  w.run(0.08f);
  EXPECT_FALSE(label.IsTweenPlayerPlaying());
  EXPECT_FALSE(label.gameObject().activeSelf());
  // Hiding a hidden label plays nothing.
  label.ToggleDisplaying(false);
  EXPECT_FALSE(label.IsTweenPlayerPlaying());
}

TEST(PlayerPresentationTest, APopUpPlaysItsOwnTweenAndGoesWhenItArrives) {
  HeroWorld w;
  w.startRunning();
  auto& label = w.label();
  // The first pop-up is the one taken when none is in use, so the test can follow this single
  // object through showing, rising and hiding.
  auto* popup = label.absorbedAttackText.front().get();
  auto* tween = popup->getComponent<engine::tween::TweenPlayer>();
  ASSERT_NE(tween, nullptr);
  const float startY = 0.5f;
  label.OnAbsorbingAttack(25);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(tween->isPlayingForward());
  EXPECT_FLOAT_EQ(popup->transform().localPosition().y, startY);
  w.run(tween->duration * 0.5f);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_GT(popup->transform().localPosition().y, startY);  // rising
  w.run(tween->duration * 0.5f + 0.04f);
  EXPECT_FALSE(popup->activeSelf());
  // Free again: the next gain takes it and plays it from the start.
  label.OnAbsorbingAttack(5);
  EXPECT_TRUE(popup->activeSelf());
  // The first use left the pop-up higher up. It must be put back to its starting height, or each
  // reuse would begin where the last one ended.
  EXPECT_FLOAT_EQ(popup->transform().localPosition().y, startY);
}

TEST(PlayerPresentationTest, StrikeAnimationEventsHurtTheBoss) {
  HeroWorld w;
  auto& scene = *w.engine.scenes().activeScene();
  auto& root = scene.createObject("Endgame");
  root.setActive(false);
  auto& director = root.addComponent<EndgameHandler>();
  auto& boss =
      scene.createObject("Boss Container", &root.transform()).addComponent<BossContainer>();
  boss.usualBossTemplates = {codeBossTemplate(BOSS_TYPE::USUAL_BOSS)};
  director.bossContainer = boss.ref<BossContainer>();
  root.setActive(true);
  w.startRunning();
  // Walks through the endgame steps by hand, in their normal order, so the fight starts without
  // waiting for the battle cry.
  director.OnEndgameTriggering();
  w.striker().StartEndgameBattleCry();
  w.gm->SetCurrentIngameMode(INGAME_MODE::ENDGAME_FIGHTING);
  w.striker().StartEndgameFighting();

  // "Attack3" starts its slash at 0.3 s and hits the upper body at 0.45 s of its 0.75 s clip,
  // played at half speed on an empty gauge (0.75 s clip / 1.5 s per attack).
  ASSERT_FLOAT_EQ(w.animator().StrikingAnimationMultiplier(), 0.5f);
  // At half speed the clip's times double: the slash starts at 0.6 s and the hit lands at 0.9 s.
  // The check at 0.7 s therefore finds the slash shown and the boss unhurt, and the one at 1.0 s
  // finds one point gone.
  w.animator().PlayAnimation("Attack3", 0.f);
  w.run(0.7f);
  auto* slash3 = part(w, "VFX/slash3");
  EXPECT_TRUE(slash3->activeSelf());  // its start event
  EXPECT_FLOAT_EQ(boss.CurrentHp(), 3.f);
  w.run(0.3f);
  EXPECT_FLOAT_EQ(boss.CurrentHp(), 2.f);  // OnAttacked3 with UPPER_BODY
}

TEST(PlayerPresentationTest, StrikingEffects) {
  HeroWorld w;
  w.step();
  auto& vfx = *w.pc->playerVFX;
  vfx.OnStriking("Attack1");
  EXPECT_TRUE(part(w, "VFX/slash1")->activeSelf());
  vfx.OnStriking("AttackPerfect");
  EXPECT_TRUE(part(w, "VFX/perfectAttack")->activeSelf());
  // A name without an effect is accepted and shows nothing.
  vfx.OnStriking("Nothing");
  EXPECT_FALSE(part(w, "VFX/slash2")->activeSelf());
  vfx.OnJumping(true);
  EXPECT_TRUE(part(w, "VFX/speedUpTrailFollowCamera")->activeSelf());
  vfx.OnJumping(false);
  // The trail goes off a moment after the jump ends, so the check waits 0.12 s instead of
  // expecting it at once.
  w.run(0.12f);
  EXPECT_FALSE(part(w, "VFX/speedUpTrailFollowCamera")->activeSelf());
}

}  // namespace
