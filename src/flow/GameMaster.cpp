/*
 * Drives a level from the menu through the run and the endgame to its result. Channels start the
 * run, the revive and the endgame, while direct calls report pickups, death and the outcome of the
 * fight; each moves the state and passes the news on to the hero, HUD, sound or analytics. Gold
 * and keys gather in shared variables and in a rewards list, which is handed over on a win. A win
 * comes in two calls: OnEndgameWinning ends the fight, and OnEndGameWinningCallBack, after the
 * finale, pays out and advances the level.
 */
#include "flow/GameMaster.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/SaveGame.h"
#include "core/Singletons.h"
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/storage/SaveStore.h"
#include "flow/GameManager.h"
#include "flow/GameMasterLinks.h"
#include "flow/HudManager.h"
#include "services/analytics/Analytics.h"

namespace {
// Names a save entry, so changing the text would make an existing player's first arrival count
// again.
constexpr const char* kReachedBossAreaKey = "reachedBossAreaForTheFirstTime";

// Builds the event name, for example "Level_7_win" for level 7 and "win".
std::string levelEvent(int level, const char* what) {
  return "Level_" + std::to_string(level) + "_" + what;
}

Runner::Core::UI::HudManager* hud() { return Runner::Core::UI::HudManager::Instance(); }

// Undoes what OnEndgameFightingTriggering did to the HUD, for a win and a loss alike.
void closeFightingCanvasAndShowGold() {
  if (auto* h = hud()) {
    if (auto* canvas = h->EndgameFightingCanvas()) canvas->Close();
    h->DisplayGoldIngame(true);
  }
}
}  // namespace

void GameMaster::reflect(engine::FieldIO& io) {
  engine::field(io, "maxLevel", maxLevel);
  engine::field(io, "randomMinLevel", randomMinLevel);
  engine::field(io, "randomMaxLevel", randomMaxLevel);
  engine::field(io, "onSceneLoaded", onSceneLoaded);
  engine::field(io, "tapToPlayEvent", tapToPlayEvent);
  engine::field(io, "onPlayerReviving", onPlayerReviving);
  engine::field(io, "onPlayerRevived", onPlayerRevived);
  engine::field(io, "endgameUIEvent", endgameUIEvent);
  engine::field(io, "onEndgameTriggered", onEndgameTriggered);
  engine::field(io, "isRetrying", isRetrying);
  engine::field(io, "isKeyCollected", isKeyCollected);
  engine::field(io, "goldRewardType", goldRewardType);
  engine::field(io, "keyRewardType", keyRewardType);
  engine::field(io, "currentRealLevel", currentRealLevel);
  engine::field(io, "currentFakeLevel", currentFakeLevel);
  engine::field(io, "currentFakeGold", currentFakeGold);
  engine::field(io, "currentFakeKey", currentFakeKey);
  engine::field(io, "inventoryVariable", inventoryVariable);
  engine::field(io, "quadCheGame", quadCheGame);
}

GameMaster* GameMaster::Instance() { return engine::findSceneInstance<GameMaster>(); }

// Searched for at each call instead of being cached, so a hero that appears later is still found.
// Callers must accept null.
IGameMasterPlayer* GameMaster::player() const {
  return engine::findPeer<IGameMasterPlayer>(*this).get();
}

// The two entries are pushed in a fixed order that later code relies on by index: gold is 0 and
// keys are 1. A new entry has to go after them.
void GameMaster::awake() {
  engine::setSceneInstance(*this);
  ingameRewards_.clear();
  ingameRewards_.push_back({goldRewardType, 0});
  ingameRewards_.push_back({keyRewardType, 0});
  if (currentFakeKey) currentFakeKey->SetValue(0);
}

void GameMaster::start() {
  if (onSceneLoaded) onSceneLoaded->Raise();
  if (currentFakeKey) currentFakeKey->SetValue(0);
  reachedBossAreaForTheFirstTime_ = Runner::Core::SaveGame::Load(kReachedBossAreaKey, false);
}

void GameMaster::onEnable() {
  if (tapToPlayEvent) tapToPlayEvent->AddListener(this, &GameMaster::OnTapToPlay);
  if (onPlayerReviving) onPlayerReviving->AddListener(this, &GameMaster::OnPlayerReviving);
  if (onEndgameTriggered) onEndgameTriggered->AddListener(this, &GameMaster::OnEndgameTriggering);
}

void GameMaster::onDisable() {
  if (tapToPlayEvent) tapToPlayEvent->RemoveListener(this, &GameMaster::OnTapToPlay);
  if (onPlayerReviving) onPlayerReviving->RemoveListener(this, &GameMaster::OnPlayerReviving);
  if (onEndgameTriggered)
    onEndgameTriggered->RemoveListener(this, &GameMaster::OnEndgameTriggering);
}

void GameMaster::OnTapToPlay() {
  currentGameState_ = GAME_STATE::INGAME;
  currentIngameMode_ = INGAME_MODE::RUNNING;
  if (auto* cover = quadCheGame.get()) cover->setActive(false);
  // Every run starts with the income bonus; the rewards list follows at the first gold change.
  if (currentFakeGold) {
    auto* gm = Runner::Core::GameManager::Instance();
    // Replaces whatever gold the shared variable still held, for it is not reset in awake as the
    // key count is.
    currentFakeGold->SetValue(gm ? gm->GetIncomeLevelValue(gm->GetIncomeLevel()) : 0);
  }
}

// Copies the new total into the rewards instead of adding the amount, which brings in the income
// bonus as well. With a bonus of 50 and a first pickup of 10, both the variable and the reward
// become 60.
void GameMaster::OnPlayerCollectedGold(int value) {
  if (!currentFakeGold) return;
  currentFakeGold->SetValue(currentFakeGold->Value() + value);
  if (!ingameRewards_.empty()) ingameRewards_[0].quantity = currentFakeGold->Value();
}

void GameMaster::OnPlayerCollectedKey() {
  if (currentFakeKey) currentFakeKey->SetValue(currentFakeKey->Value() + 1);
  if (isKeyCollected) isKeyCollected->SetValue(true);
  // Keys have no starting bonus, so counting up by one keeps the reward equal to the key variable,
  // which was zeroed with it.
  if (ingameRewards_.size() > 1) ingameRewards_[1].quantity += 1;
  if (auto* p = player()) p->OnKeyCollected();
}

void GameMaster::OnPlayerCollectedMushroom(float chaosFormDuration, float newSpeedRatio) {
  if (auto* p = player()) p->OnCollectedMushroom(chaosFormDuration, newSpeedRatio);
}

// Only logs the loss; the state changes later, in OnPlayerDied.
void GameMaster::OnPlayerDying() {
  const int level = fakeLevel();
  Analytics::LogEvent(levelEvent(level, "lose"),
                      {{"currentDisplayedLevel", std::to_string(level)}});
}

// The ingame mode keeps its last value, but IsIngameIn answers false for each mode while the state
// is MENU.
void GameMaster::OnPlayerDied(bool secondChanceAvailable) {
  currentMenuMode_ =
      secondChanceAvailable ? MENU_MODE::ENDGAME_LOSING_TEMPO : MENU_MODE::ENDGAME_LOSING_PERMA;
  currentGameState_ = GAME_STATE::MENU;
}

void GameMaster::OnPlayerRevived() {
  currentGameState_ = GAME_STATE::INGAME;
  currentIngameMode_ = INGAME_MODE::RUNNING;
  if (onPlayerRevived) onPlayerRevived->Raise();
}

// Starts the revive without touching the state; OnPlayerRevived puts the run back to INGAME.
void GameMaster::OnPlayerReviving() {
  if (auto* p = player()) p->DoRevive();
  if (auto* sound = SoundManager::instance()) sound->UnmuteBackgourndMusic();
}

void GameMaster::OnEndgameTriggering() {
  currentGameState_ = GAME_STATE::INGAME;
  currentIngameMode_ = INGAME_MODE::ENDGAME_BATTLE_CRY;
  if (auto* p = player()) p->OnEndgameTriggering();
  // Logged once per save: the flag is read in the start step and stored here, so replaying level 1
  // or restarting the game does not log it again.
  if (currentRealLevel && currentRealLevel->Value() == 1 && !reachedBossAreaForTheFirstTime_) {
    Analytics::LogEvent("Behaviour_reach_boss_area_first_time");
    reachedBossAreaForTheFirstTime_ = true;
    Runner::Core::SaveGame::Save(kReachedBossAreaKey, true);
  }
}

void GameMaster::OnEndgameFightingTriggering() {
  // The state is set before the hero is told, so code run by StartEndgameFighting already finds
  // the fight under way.
  currentGameState_ = GAME_STATE::INGAME;
  currentIngameMode_ = INGAME_MODE::ENDGAME_FIGHTING;
  if (auto* p = player()) p->StartEndgameFighting();
  if (auto* h = hud()) {
    if (auto* canvas = h->EndgameFightingCanvas()) {
      auto* director = engine::findPeer<IEndgameScenarioSource>(*this).get();
      // The canvas is told whether this is the treasure finale; with no scenario source it is
      // shown as for the others.
      canvas->Show(director && director->CurrentEndgameScenario() == ENDGAME_SCENARIO::TREASURE);
    }
    h->DisplayGoldIngame(false);
  }
}

// The state stays INGAME so that the finale can play; the menu follows in
// OnEndGameWinningCallBack.
void GameMaster::OnEndgameWinning() {
  if (auto* sound = SoundManager::instance()) {
    sound->MuteBackgourndMusic();
    sound->PlayEffectWin();
  }
  OnEndgameFightingFinished(true);
}

void GameMaster::OnEndgameLosing() {
  currentGameState_ = GAME_STATE::MENU;
  currentMenuMode_ = MENU_MODE::ENDGAME_LOSING_PERMA;
  if (auto* sound = SoundManager::instance()) {
    sound->PlayEffectLose();
    sound->MuteBackgourndMusic();
  }
  OnEndgameFightingFinished(false);
  // Marks the next attempt as a retry. The mark stays until a win, when IncreaseLevel clears it.
  if (isRetrying) isRetrying->SetValue(true);
}

// A loss only needs the HUD restored, as its caller has already moved the state to the menu.
void GameMaster::OnEndgameFightingFinished(bool winning) {
  closeFightingCanvasAndShowGold();
  if (winning) {
    currentGameState_ = GAME_STATE::INGAME;
    currentIngameMode_ = INGAME_MODE::ENDGAME_AFTER_FIGHTING;
  }
}

void GameMaster::OnEndGameWinningCallBack(float goldMult) {
  // Read before IncreaseLevel runs, so the event names the level just won and not the next one.
  const int level = fakeLevel();
  Analytics::LogEvent(levelEvent(level, "win"), {{"currentDisplayedLevel", std::to_string(level)}});

  currentMenuMode_ = MENU_MODE::ENDGAME_WINNING;
  currentGameState_ = GAME_STATE::MENU;
  winningGoldMultiplier_ = goldMult;

  // Stays 0 when the inventory has no "dollar" slot.
  originGoldBeforeWinning_ = 0;
  if (inventoryVariable) {
    for (const auto& slot : inventoryVariable->Value().slots) {
      if (slot.itemID == "dollar") {
        originGoldBeforeWinning_ = slot.quantity;
        break;
      }
    }
  }

  const int collected = currentFakeGold ? currentFakeGold->Value() : 0;
  // Only the part above the collected gold is added. With 120 collected and a multiplier of 2.5,
  // the bonus is 1.5 * 120 = 180 and the total 300. Fractions are cut off: 25 at 1.5 gives 12.
  const int bonus = static_cast<int>((goldMult - 1.f) * static_cast<float>(collected));
  // Called even for a bonus of 0, since this is what copies the income bonus into the rewards when
  // no gold was picked up.
  OnPlayerCollectedGold(bonus);

  // Comes before the backup so that the copy can include the new level counters.
  IncreaseLevel();
  // A won level is progress worth a copy of its own.
  Runner::Core::SaveGame::Store().backUp();

  if (endgameUIEvent) {
    EndGameEvent e;
    e.state = 1;
    e.claimReward = ingameRewards_;
    endgameUIEvent->Raise(e);
  }
}

// The displayed counter goes up first, because the choice below tests its new value. With maxLevel
// 30, real level 30 and displayed level 34, the display becomes 35, a multiple of 5, and a bonus
// level is drawn; from 35 it becomes 36 and an ordinary draw is made.
void GameMaster::IncreaseLevel() {
  if (currentFakeLevel) currentFakeLevel->SetValue(currentFakeLevel->Value() + 1);
  if (currentRealLevel) {
    int next = currentRealLevel->Value() + 1;
    if (next > maxLevel) next = (fakeLevel() % 5 != 0) ? GetRandomLevel() : GetRandomBonusLevel();
    currentRealLevel->SetValue(next);
  }
  if (isKeyCollected) isKeyCollected->SetValue(false);
  if (isRetrying) isRetrying->SetValue(false);
}

// Only a multiple of 5 is barred from repeating. If level 10 was just played, another 10 is drawn
// again, but after level 7 a second 7 is accepted.
int GameMaster::GetRandomLevel() const {
  auto& random = engine::Engine::get().random();
  const int current = currentRealLevel ? currentRealLevel->Value() : 0;
  // A bonus-looking level equal to the one just played is drawn again. With a range of that
  // single level nothing else can come out, so it is kept rather than drawn forever.
  const bool onlyExcluded =
      randomMinLevel >= randomMaxLevel && randomMinLevel == current && current % 5 == 0;
  int r = random.range(randomMinLevel, randomMaxLevel + 1);
  while (!onlyExcluded && r % 5 == 0 && r == current)
    r = random.range(randomMinLevel, randomMaxLevel + 1);
  return r;
}

// Draws among the multiples of 5 inside the range by rounding the lower bound up and the upper one
// down. For 11 to 32 the factors run from 3 to 6, giving 15, 20, 25 or 30. The level just played
// may come out again.
int GameMaster::GetRandomBonusLevel() const {
  const int lowest = randomMinLevel / 5 + (randomMinLevel % 5 != 0 ? 1 : 0);
  const int highest = randomMaxLevel / 5;
  return 5 * engine::Engine::get().random().range(lowest, highest + 1);
}
