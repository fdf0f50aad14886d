/*
 * Runs the game's manager against a real save file and checks what it loads, grants, saves and
 * looks up. Each run builds an engine, assets and shared variables by code, opens the save, and
 * only then activates the manager, which starts from the stored values or the configured defaults.
 * Tests change the shared variables and read the result from the inventory, the save or a second
 * run over the same file. The last two tests cover a duplicate manager and the hand-over of each
 * level's camera.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/SaveGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/VisibilityOptimizer.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "flow/GameManager.h"
#include "flow/OptimizerLoadingListener.h"

using namespace Runner::Core;
namespace fs = std::filesystem;

namespace {
// A weight above zero caps the quantity held, as with the key's 10. Weight 0 does not mean a cap
// of zero: the hat and the sword are still granted once.
std::shared_ptr<BaseItem> item(const char* id, int weight = 0) {
  auto i = std::make_shared<BaseItem>();
  i->ID = id;
  i->weight = weight;
  return i;
}

// One run of the game: an engine, the assets and a GameManager, over a save file that
// outlives the run.
struct GameRun {
  engine::Engine engine;
  std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
  std::shared_ptr<OrbitEngine::Core::DatabaseItem> db =
      std::make_shared<OrbitEngine::Core::DatabaseItem>();
  // Owned by its object in the engine, so it is valid only as long as this run.
  GameManager* gm = nullptr;
  std::shared_ptr<BaseItem> key = item("key", 10), hat = item("hat_cap"), weapon = item("sword");
  std::shared_ptr<CharacterItem> hero = std::make_shared<CharacterItem>();

  // `configure` runs before the manager comes up.
  explicit GameRun(const fs::path& file, const std::function<void(GameManager&)>& configure = {}) {
    // SaveGame is reached through static calls and shared by the whole process, so each run points
    // it at its own file before the manager loads.
    SaveGame::Open(engine::SaveDatabase::open(file));
    hero->ID = "hero_default";
    config->bodyDefault = hero;
    config->hatDefault = hat;
    config->weaponDefault = weapon;
    config->incomeConfig->list = {{10, 0}, {20, 0}, {30, 0}};
    config->incomeConfig->falloutIncome = UpgradeIncomeElementConfig{50, 0};
    // The config is filled by code here, so the step that follows deserialisation is called by
    // hand, after the fields it may read are set. The database below is treated the same way.
    config->onAfterDeserialize();
    db->items = {item("dollar"), key, hat, weapon, hero};
    db->onAfterDeserialize();
    auto& obj = engine.scenes().activeScene()->createObject("Managers");
    // An inactive object keeps the manager from starting while its variables are still null. The
    // activation at the end of the constructor brings it up with everything in place.
    obj.setActive(false);
    gm = &obj.addComponent<GameManager>();
    gm->GameConfig = config;
    gm->database = db;
    gm->CountSpin = std::make_shared<IntVariable>();
    gm->CurrentLevel = std::make_shared<IntVariable>();
    gm->CurrentLevelFake = std::make_shared<IntVariable>();
    gm->CurrentKey = std::make_shared<IntVariable>();
    gm->CurrentIncomeLevel = std::make_shared<IntVariable>();
    gm->CurrentAttackLevel = std::make_shared<IntVariable>();
    gm->Inventory = std::make_shared<InventoryVariable>();
    gm->choosedHero = std::make_shared<StringVariable>();
    gm->choosedHat = std::make_shared<StringVariable>();
    gm->choosedWeapon = std::make_shared<StringVariable>();
    gm->isRetrying = std::make_shared<BoolVariable>();
    gm->isKeyCollected = std::make_shared<BoolVariable>();
    gm->curentProcessRewardInGame = std::make_shared<FloatVariable>();
    // Runs after the standard wiring, so a test can add to it or replace parts of it.
    if (configure) configure(*gm);
    obj.setActive(true);
  }
};

struct GameManagerTest : ::testing::Test {
  fs::path file;
  GameManagerTest() {
    const char* dir = std::getenv("GAME_SAVE_DIR");
    fs::path base = dir ? fs::path(dir) : fs::temp_directory_path();
    fs::create_directories(base);
    // The process id and the test name keep tests that run side by side from sharing a save.
    file = base / ("gm-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    // SQLite keeps pending changes and their index in the -wal and -shm files, so they are removed
    // together with the database; a leftover log must not meet a new file.
    for (auto ext : {"", "-wal", "-shm"}) fs::remove(file.string() + ext);
  }
};
}  // namespace

TEST_F(GameManagerTest, FirstRunStartsFromTheDefaults) {
  GameRun run(file);
  auto& gm = *run.gm;
  EXPECT_EQ(gm.CurrentLevel->Value(), 1);
  EXPECT_EQ(gm.CurrentLevelFake->Value(), 1);
  EXPECT_EQ(gm.GetIncomeLevel(), 0);
  EXPECT_EQ(gm.GetAttackLevel(), 0);
  EXPECT_EQ(gm.choosedHero->Value(), "hero_default");
  EXPECT_EQ(gm.choosedHat->Value(), "hat_cap");
  EXPECT_EQ(gm.choosedWeapon->Value(), "sword");
  // The chosen defaults are also owned: one of each is in the inventory.
  for (auto i : std::vector<std::shared_ptr<BaseItem>>{run.hero, run.hat, run.weapon})
    EXPECT_EQ(gm.Inventory->GetQuantityItem(static_cast<BaseItem&>(*i)), 1);
  EXPECT_EQ(gm.CurrentKey->Value(), 0);
  EXPECT_EQ(GameManager::Instance(), &gm);
}

TEST_F(GameManagerTest, EveryChangeIsSavedAndLoadedByTheNextRun) {
  {
    // The inner scope destroys this run before the next one opens the file, so the values checked
    // afterwards can only have come from the save.
    GameRun run(file);
    run.gm->CurrentLevel->SetValue(7);
    run.gm->CurrentLevelFake->SetValue(12);
    run.gm->CurrentIncomeLevel->SetValue(2);
    run.gm->choosedHat->SetValue("hat_crown");  // not owned: stays chosen
    run.gm->isRetrying->SetValue(true);
    run.gm->CurrentKey->SetValue(4);
    EXPECT_EQ(run.gm->Inventory->GetQuantityItem(*run.key), 4);
    run.gm->CurrentKey->SetValue(40);  // the key item's weight of 10 caps it at 10
    EXPECT_EQ(run.gm->Inventory->GetQuantityItem(*run.key), 10);
  }
  GameRun again(file);
  auto& gm = *again.gm;
  EXPECT_EQ(gm.CurrentLevel->Value(), 7);
  EXPECT_EQ(gm.CurrentLevelFake->Value(), 12);
  EXPECT_EQ(gm.GetIncomeLevel(), 2);
  EXPECT_EQ(gm.choosedHat->Value(), "hat_crown");
  EXPECT_TRUE(gm.isRetrying->Value());
  // The variable was last set to 40 but comes back as 10, the capped quantity in the inventory.
  EXPECT_EQ(gm.CurrentKey->Value(), 10);
  EXPECT_EQ(gm.Inventory->GetQuantityItem(*again.hat), 1);
}

TEST_F(GameManagerTest, LoadingSavesNothing) {
  GameRun run(file);
  // The level and the hero have values by now, but these came from start-up and not from a change,
  // so no record exists for them.
  EXPECT_FALSE(SaveGame::HasKey("CurrentLevel"));
  EXPECT_FALSE(SaveGame::HasKey("ChoosedHero"));
  EXPECT_TRUE(SaveGame::HasKey("Inventory"));  // the granted default items are a change
}

TEST_F(GameManagerTest, IncomeLookUp) {
  GameRun run(file);
  // Levels 0 to 2 index the list. Level 3 is the first past its end and gets the fallout income of
  // 50, as does 99; a negative level earns nothing.
  const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 50}, {99, 50}, {-1, 0}};
  for (auto [level, gold] : cases) EXPECT_EQ(run.gm->GetIncomeLevelValue(level), gold) << level;
  // An empty list yields 0 even for level 0, although the fallout income of 50 is still
  // configured. A missing table yields 0 too.
  run.config->incomeConfig->list.clear();
  EXPECT_EQ(run.gm->GetIncomeLevelValue(0), 0);
  run.config->incomeConfig.reset();
  EXPECT_EQ(run.gm->GetIncomeLevelValue(0), 0);
  EXPECT_EQ(run.gm->GetAttackLevelValue(0), 0);  // attack table left empty
}

TEST_F(GameManagerTest, AMalformedInventoryRecordKeepsTheConfiguredOne) {
  {
    engine::Engine earlier;
    SaveGame::Open(engine::SaveDatabase::open(file));
    // Item ids are strings, so the number 3 makes this record one that cannot be read as an
    // inventory.
    SaveGame::SaveRecord("Inventory", nlohmann::json{{"slots", {{{"itemID", 3}}}}});
  }
  GameRun run(file);
  EXPECT_EQ(run.gm->Inventory->GetQuantityItem(*run.hat), 1);
  // The granted defaults replaced the stored record; the player's old one is kept aside.
  engine::sqlite::Connection save(file.string(), SQLITE_OPEN_READONLY);
  // Read over a separate connection while the run is still open, so the row must already be
  // committed.
  EXPECT_EQ(save.queryText("SELECT value FROM quarantine WHERE key = 'Inventory'"),
            R"({"slots":[{"itemID":3}]})");
}

TEST_F(GameManagerTest, ASecondCopyRemovesItsWholeObject) {
  GameRun run(file);
  auto& copyObj = run.engine.scenes().activeScene()->createObject("Copy");
  // This reference turns false once the object is destroyed, so it can be tested after the object
  // is gone, which a plain reference could not.
  auto copyRef = copyObj.ref();
  auto& copy = copyObj.addComponent<GameManager>();
  EXPECT_FALSE(copy.isRegisteredInstance());
  // The copy declines to register at once, but its object is only expected to be gone after a
  // step.
  run.engine.step(0.016f);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(GameManager::Instance(), run.gm);
}

TEST_F(GameManagerTest, EachLevelHandsItsCameraToTheVisibilityOptimiser) {
  auto sceneLoaded = std::make_shared<GameEvent>();
  auto loadingScene = std::make_shared<BoolVariable>();
  engine::VisibilityOptimizer* optimizer = nullptr;
  GameRun run(file, [&](GameManager& gm) {
    // This runs inside the GameRun constructor, before the manager is activated, so the optimiser
    // and the event are in place when it starts.
    optimizer = &gm.gameObject().addComponent<engine::VisibilityOptimizer>();
    gm.gameObject().addComponent<OptimizerLoadingListener>().loadingScene = loadingScene;
    gm.optimizersManager = optimizer->ref<engine::VisibilityOptimizer>();
    gm.onSceneLoadedEvent = sceneLoaded;
  });
  auto level = [&](const char* name) -> engine::Camera& {
    auto& cam = run.engine.scenes().activeScene()->createObject(name);
    cam.setTag("MainCamera");
    return cam.addComponent<engine::Camera>();
  };
  auto& first = level("Level 1 Camera");
  // A camera in the scene is not enough: the hand-over happens when the scene-loaded event is
  // raised.
  EXPECT_EQ(optimizer->cullingCamera(), nullptr);
  sceneLoaded->Raise();
  EXPECT_EQ(optimizer->cullingCamera(), &first);

  // The cover turns black: the next level is loading and the old camera is forgotten.
  loadingScene->SetValue(true);
  EXPECT_TRUE(optimizer->levelLoading());
  EXPECT_EQ(optimizer->camera(), nullptr);
  // The old camera is removed before the next is made, so just one object carries the MainCamera
  // tag when the event comes.
  run.engine.destroy(first.gameObject());
  run.engine.step(0.02f);
  auto& second = level("Level 2 Camera");
  loadingScene->SetValue(false);
  // The end of loading does not bring a camera by itself; the optimiser waits for the event again.
  EXPECT_EQ(optimizer->cullingCamera(), nullptr);
  sceneLoaded->Raise();
  EXPECT_EQ(optimizer->cullingCamera(), &second);
}
