#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "audio/SoundManager.h"
#include "audio/SoundNames.h"
#include "core/SaveGame.h"
#include "core/TimeCounter.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveDatabase.h"
#include "flow/GameManager.h"

using namespace content_test;
using namespace Runner::Core;

namespace {
// The engine's save is opened before the first scene loads, as in the game.
struct HomeRun {
  ScratchSaveFile save{"home"};
  ShippedContent content;
  engine::Scene* home = nullptr;

  HomeRun() {
    SaveGame::Open(engine::SaveDatabase::open(save.file));
    content.engine.scenes().addSource(
        std::make_shared<engine::JsonSceneSource>(contentRoot() / "scenes"));
    home = content.engine.scenes().loadScene("Home");
    content.engine.step(1.f / 60.f);
  }
};
}  // namespace

TEST(HomeScene, BringsUpTheGameManagerWithANewPlayersDefaults) {
  HomeRun run;
  ASSERT_TRUE(run.content.mountErrors.empty()) << joined(run.content.mountErrors);
  ASSERT_NE(run.home, nullptr);
  // Not GameManager::Instance(): that would make a bare one when the scene brought none.
  auto* gm = run.content.engine.findObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_TRUE(gm->gameObject().isPersistent());

  auto config = run.content.asset<GameConfig>("Game Config");
  ASSERT_TRUE(config && config->bodyDefault && config->hatDefault && config->weaponDefault);
  EXPECT_EQ(gm->GameConfig, config);
  EXPECT_EQ(GameConfig::Instance(), config.get());
  EXPECT_EQ(OrbitEngine::Core::DatabaseItem::Instance(), gm->database.get());

  EXPECT_EQ(gm->CurrentLevel->Value(), 1);
  EXPECT_EQ(gm->CurrentLevelFake->Value(), 1);
  EXPECT_EQ(gm->GetIncomeLevel(), 0);
  EXPECT_EQ(gm->GetAttackLevel(), 0);
  EXPECT_EQ(gm->CurrentKey->Value(), 0);
  EXPECT_EQ(gm->choosedHero->Value(), config->bodyDefault->ID);
  EXPECT_EQ(gm->choosedHat->Value(), config->hatDefault->ID);
  EXPECT_EQ(gm->choosedWeapon->Value(), config->weaponDefault->ID);
  for (auto* item : {static_cast<BaseItem*>(config->bodyDefault.get()), config->hatDefault.get(),
                     config->weaponDefault.get()})
    EXPECT_EQ(gm->Inventory->GetQuantityItem(*item), 1) << item->ID;
  // The upgrade look-ups answer from the shipped tables.
  EXPECT_EQ(gm->GetIncomeLevelValue(0), config->incomeConfig->list.at(0).incomeGold);

  // The wall clock of the cooldowns lives as long as the manager.
  auto* clock = run.content.engine.findObjectOfType<TimeCounter>();
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->gameObject().isPersistent());
  EXPECT_TRUE(clock->isRegisteredInstance());

  // The scene loader sits beside the manager and is wired to the level counter.
  auto* sm = gm->GetSceneManager();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(&sm->gameObject(), &gm->gameObject());
  EXPECT_EQ(sm->_currentRealLevel, gm->CurrentLevel);
  EXPECT_TRUE(sm->_onloadSceneEvent && sm->optimizerLoadingScene);
}

TEST(HomeScene, BringsUpTheSoundManagerForTheWholeRunAndKeepsTheFirst) {
  HomeRun run;
  ASSERT_NE(run.home, nullptr);
  auto* sound = SoundManager::instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->gameObject().isPersistent());
  EXPECT_EQ(sound->sounds.size(), SoundNames::all.size());
  EXPECT_EQ(sound->GetStatusMusic(), 1);
  EXPECT_EQ(sound->GetStatusEffect(), 1);
  EXPECT_EQ(sound->GetVibration(), 0);
  // Every clip of the catalogue was asked for (its decode started) as Home loaded.
  auto& audio = engine::AudioSystem::of(run.content.engine);
  for (auto& s : sound->sounds) EXPECT_TRUE(audio.hasClip(s.audioClip)) << s.name;

  // Home again: its copy goes, the first stays.
  ASSERT_NE(run.content.engine.scenes().loadScene("Home"), nullptr);
  run.content.engine.step(1.f / 60.f);
  EXPECT_EQ(SoundManager::instance(), sound);
  EXPECT_EQ(run.content.engine.findObjectsOfType<SoundManager>().size(), 1u);
}
