#include "endgame/BossContainer.h"
#include "endgame/EndgameHandler.h"
#include "player/HeroWorld.h"
#include "player/PlayerIngameWardrobe.h"
#include "player/PlayerVFX.h"

namespace {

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

TEST(PlayerPresentationTest, ASkinWithoutItsOwnTextureShowsTheDefault) {
  HeroWorld w;
  w.step();
  auto& wardrobe = *w.pc->PlayerIngameWardrobe();
  EXPECT_EQ(wardrobe.BodyTexture(), "hero_knight");
  w.asset<StringVariable>("Chosen hero")->SetValue("hero_ninja");
  EXPECT_EQ(wardrobe.BodyTexture(), "hero_ninja");
  w.asset<StringVariable>("Chosen hero")->SetValue("hero_robot");
  EXPECT_EQ(wardrobe.BodyTexture(), "hero_knight");
}

TEST(PlayerPresentationTest, StrikeAnimationEventsHurtTheBoss) {
  HeroWorld w;
  auto& scene = *w.engine.scenes().activeScene();
  auto& root = scene.createObject("Endgame");
  root.setActive(false);
  auto& director = root.addComponent<EndgameHandler>();
  auto& boss =
      scene.createObject("Boss Container", &root.transform()).addComponent<BossContainer>();
  director.bossContainer = boss.ref<BossContainer>();
  root.setActive(true);
  w.startRunning();
  director.OnEndgameTriggering();
  w.striker().StartEndgameBattleCry();
  w.gm->SetCurrentIngameMode(INGAME_MODE::ENDGAME_FIGHTING);
  w.striker().StartEndgameFighting();

  // "Attack3" starts its slash at 0.3 s and hits the upper body at 0.45 s of its 0.75 s clip,
  // played at half speed on an empty gauge (0.75 s clip / 1.5 s per attack).
  ASSERT_FLOAT_EQ(w.animator().StrikingAnimationMultiplier(), 0.5f);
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
  vfx.OnStriking("Nothing");
  EXPECT_FALSE(part(w, "VFX/slash2")->activeSelf());
  vfx.OnJumping(true);
  EXPECT_TRUE(part(w, "VFX/speedUpTrailFollowCamera")->activeSelf());
  vfx.OnJumping(false);
  w.run(0.12f);
  EXPECT_FALSE(part(w, "VFX/speedUpTrailFollowCamera")->activeSelf());
}

}  // namespace
