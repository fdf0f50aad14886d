/*
 * Drives a SoundManager through its public operations and checks the result in the silent
 * back-end's log, the stored preferences and the manager's own fields. Time passes when a test
 * calls frames(), 0.02 s a step, so the windows for coins and limited sounds need no real waiting.
 * Table tests call restart() where a case has to begin with a new engine and an empty log. After
 * that call sound, audio and engine belong to the new run, and pointers from before it must not be
 * used.
 */
#include <functional>

#include "SoundWorld.h"

using engine::audio::AudioOp;

namespace {

// Googletest takes the suite name from the fixture class, so these empty types sort the tests into
// groups. Each test gets a newly built fixture and so its own in-memory save.
struct Switches : SoundWorld {};
struct CoinDamping : SoundWorld {};
struct LimitedSounds : SoundWorld {};
struct AwayFromTheApp : SoundWorld {};
struct Catalogue : SoundWorld {};

}  // namespace

// All three switches are compared, not just the flipped one, so a switch that also moved a
// neighbour would fail. From the defaults 1, 1, 0, "music off" must leave 0, 1, 0.
TEST_F(Switches, EachSwitchSetsItsFieldAndItsPreference) {
  struct Case {
    const char* what;
    void (SoundManager::*flip)();
    const char* key;
    int stored;
    int music, effect, vibration;  // the three switches afterwards
  };
  const Case cases[] = {
      {"music off", &SoundManager::SetStatusMusicOff, "StatusMusic", 0, 0, 1, 0},
      {"music on", &SoundManager::SetStatusMusicOn, "StatusMusic", 1, 1, 1, 0},
      {"effects off", &SoundManager::SetStatusEffectOff, "StatusEffect", 0, 1, 0, 0},
      {"effects on", &SoundManager::SetStatusEffectOn, "StatusEffect", 1, 1, 1, 0},
      {"vibration on", &SoundManager::SetVibrationOn, "Vibration", 1, 1, 1, 1},
      {"vibration off", &SoundManager::SetVibrationOff, "Vibration", 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    std::invoke(c.flip, sound);
    // The fallback of -1 tells a missing key from a stored 0. The check after it shows that the
    // switch flushes its own write.
    EXPECT_EQ(prefs().getInt(c.key, -1), c.stored);
    EXPECT_FALSE(prefs().hasUnflushedChanges());
    EXPECT_EQ(sound->GetStatusMusic(), c.music);
    EXPECT_EQ(sound->GetStatusEffect(), c.effect);
    EXPECT_EQ(sound->GetVibration(), c.vibration);
    // Back to the defaults for the next case.
    for (const char* key : {"StatusMusic", "StatusEffect"}) prefs().setInt(key, 1);
    prefs().setInt("Vibration", 0);
  }
}

// The preferences are written first and a run is then started over them. A missing key counts as 1
// for music and effects, as the "first run" row shows, while a stored vibration of 1 still gives 0
// in the field.
TEST_F(Switches, ARestartReadsMusicAndEffectsBackButVibrationAlwaysStartsOff) {
  struct Case {
    const char* what;
    int music, effect, vibration;  // stored; -1: never written
    int readMusic, readEffect;
  };
  const Case cases[] = {
      {"first run", -1, -1, -1, 1, 1},
      {"all off, vibration on", 0, 0, 1, 0, 0},
      {"music on, effects off", 1, 0, 1, 1, 0},
      {"music off, effects on", 0, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db = engine::SaveDatabase::openInMemory();  // the next run's save
    Runner::Core::SaveGame::Open(db);
    if (c.music >= 0) prefs().setInt("StatusMusic", c.music);
    if (c.effect >= 0) prefs().setInt("StatusEffect", c.effect);
    if (c.vibration >= 0) prefs().setInt("Vibration", c.vibration);
    prefs().flush();
    restart();
    EXPECT_EQ(sound->statusMusic, c.readMusic);
    EXPECT_EQ(sound->statusEffect, c.readEffect);
    EXPECT_EQ(sound->vibration, 0);
  }
}

TEST_F(Switches, MusicOffSilencesTheMusicAndOnRestartsTheClipItLastHeld) {
  sound->PlayMusicBg1();
  frames(25);
  ASSERT_TRUE(musicPlaying());
  sound->SetStatusMusicOff();
  EXPECT_FALSE(musicPlaying());
  // While music is off, requests for other clips are dropped, not remembered: neither call starts
  // anything or changes CurrentMusic(). That is why switching on again brings back
  // background_music_1 and not boss_music.
  sound->PlayMusicBoss();
  sound->PlaySoundMusic("boss_music");
  EXPECT_TRUE(started("boss_music").empty());
  EXPECT_EQ(sound->CurrentMusic(), "background_music_1");
  // The log still holds the first start of background_music_1. Clearing it makes the count of 1
  // below stand for the restart alone.
  audio->clearLog();
  sound->SetStatusMusicOn();
  EXPECT_TRUE(musicPlaying());
  ASSERT_EQ(started("background_music_1").size(), 1u);  // from its beginning
  EXPECT_TRUE(started("background_music_1")[0].loop);
}

// Covers both ways an effect can sound: a loop held by the source and a one-shot on a voice of its
// own. Switching effects off has to end both, hence the voice count of 0 besides the source check.
TEST_F(Switches, EffectsOffStopsTheEffectSourceAtOnceAndPlaysNoEffect) {
  sound->PlayEffectFlagRaise();  // looping on the source
  sound->PlayEffectSlash();
  frames(5);
  ASSERT_TRUE(effectsPlaying());
  sound->SetStatusEffectOff();
  EXPECT_FALSE(effectsPlaying());
  EXPECT_EQ(audio->voiceCount(), 0);
  sound->PlayEffectCollectCoin();
  sound->PlaySoundEffect("slash");
  sound->PlayLimitSound("button");
  EXPECT_TRUE(started("collect_coin").empty());
  EXPECT_EQ(started("slash").size(), 1u);
  EXPECT_TRUE(started("button").empty());
  // A coin refused by the switch must not count towards damping, or the first coin after switching
  // on would be too quiet.
  EXPECT_EQ(sound->coinCount, 0);
}

// A coin's scale is 0.6 less 0.1 for each earlier coin still counted, and not below 0. Coins leave
// the count one by one, about 0.1 s after they began. With coins at frames 0, 3 and 6, the first
// is 0.12 s old at the third and has gone, the second is 0.06 s old and still counts, so the third
// plays at 0.5.
TEST_F(CoinDamping, CoinsInsideATenthOfASecondPlayQuieterAndQuieter) {
  struct Case {
    const char* what;
    std::vector<int> frames;  // pick-ups, in frames of 0.02 s
    std::vector<float> scales;
  };
  const Case cases[] = {
      {"one coin", {0}, {0.6f}},
      {"three within 0.1 s", {0, 2, 4}, {0.6f, 0.5f, 0.4f}},
      {"a coin 0.1 s after the last", {0, 2, 4, 11}, {0.6f, 0.5f, 0.4f, 0.6f}},
      {"the first has ended", {0, 3, 6}, {0.6f, 0.5f, 0.5f}},
      {"eight at once", {0, 0, 0, 0, 0, 0, 0, 0}, {0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.f, 0.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    int at = 0;
    for (int f : c.frames) {
      frames(f - at);
      at = f;
      sound->PlayEffectCollectCoin();
    }
    const auto volumes = oneShotVolumes("collect_coin");
    // Coins damped to 0 are still started, so eight pick-ups must give eight entries, the last two
    // at volume 0.
    ASSERT_EQ(volumes.size(), c.scales.size());
    for (size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], c.scales[i], 1e-5) << i;
    frames(6);
    EXPECT_EQ(sound->coinCount, 0);
  }
}

TEST_F(CoinDamping, TheScaleMultipliesTheRecordsVolume) {
  // The products expected are 0.5 * 0.6 = 0.30 and 0.5 * 0.5 = 0.25 for the coins, and 0.8 * 0.7 =
  // 0.56 for the slash, which the coins before it do not damp.
  restart({{"collect_coin", "collect_coin", 0.5f, false}, {"slash", "slash", 0.8f, false}});
  sound->PlayEffectCollectCoin();
  sound->PlayEffectCollectCoin();
  sound->PlayEffectSlash();
  EXPECT_NEAR(oneShotVolumes("collect_coin").at(0), 0.5f * 0.6f, 1e-5);
  EXPECT_NEAR(oneShotVolumes("collect_coin").at(1), 0.5f * 0.5f, 1e-5);
  EXPECT_NEAR(oneShotVolumes("slash").at(0), 0.8f * 0.7f, 1e-5);  // other effects: 0.7
}

// The window runs from the last play that was let through, and a refused call does not extend it.
// In "within, then after" the call at frame 5 is refused, and the one at frame 11 plays because it
// comes 0.22 s after the first, though just 0.12 s after the refused one.
TEST_F(LimitedSounds, ALimitedSoundPlaysAtMostOnceInAFifthOfASecond) {
  struct Case {
    const char* what;
    std::vector<int> frames;  // PlayLimitSound("button"), in frames of 0.02 s
    int plays;
  };
  const Case cases[] = {
      {"twice at once", {0, 0}, 1},      {"again within 0.2 s", {0, 5}, 1},
      {"again after 0.2 s", {0, 11}, 2}, {"within, then after", {0, 5, 11}, 2},
      {"three windows", {0, 11, 22}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    int at = 0;
    for (int f : c.frames) {
      frames(f - at);
      at = f;
      sound->PlayLimitSound("button");
    }
    EXPECT_EQ(started("button").size(), size_t(c.plays));
    frames(11);
    EXPECT_TRUE(sound->clipsPlaying.empty());
  }
}

TEST_F(LimitedSounds, OneNameDoesNotHoldBackAnother) {
  sound->PlayLimitSound("button");
  sound->PlayLimitSound("button1");
  sound->PlayLimitSound("button");
  EXPECT_EQ(started("button").size(), 1u);
  EXPECT_EQ(started("button1").size(), 1u);
  EXPECT_EQ(sound->clipsPlaying, (std::vector<std::string>{"button", "button1"}));
}

// Pause and focus are tracked apart, and sound comes back when neither holds it: after FocusLost,
// Pause, Resume both sources stay silent until FocusGained. A pause made by the game itself
// outlasts the return, whether it came before or during the absence.
TEST_F(AwayFromTheApp, BothSourcesHoldWhileAwayAndComeBackTogether) {
  enum Step { Pause, Resume, FocusLost, FocusGained, MuteMusic };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool music, effects;  // playing afterwards
  };
  const Case cases[] = {
      {"paused", {Pause}, false, false},
      {"paused, then resumed", {Pause, Resume}, true, true},
      {"without focus", {FocusLost}, false, false},
      {"focus lost and back", {FocusLost, FocusGained}, true, true},
      {"resumed but still without focus", {FocusLost, Pause, Resume}, false, false},
      {"resumed, then focused", {FocusLost, Pause, Resume, FocusGained}, true, true},
      {"paused twice", {Pause, Pause, Resume}, true, true},
      {"music the game paused stays paused", {MuteMusic, Pause, Resume}, false, true},
      {"music paused while away stays paused", {Pause, MuteMusic, Resume}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    sound->PlayMusicBg4();
    sound->PlayEffectFlagUIAccelerator();  // a looping effect
    frames(3);
    for (Step s : c.steps) {
      if (s == Pause) engine->sendApplicationPause(true);
      if (s == Resume) engine->sendApplicationPause(false);
      if (s == FocusLost) engine->sendApplicationFocus(false);
      if (s == FocusGained) engine->sendApplicationFocus(true);
      if (s == MuteMusic) sound->MuteBackgourndMusic();
      frames(10);
    }
    EXPECT_EQ(musicPlaying(), c.music);
    EXPECT_EQ(effectsPlaying(), c.effects);
  }
}

// PauseAll() sets a flag for a source that it found playing, and UnpauseAll() goes by these flags.
// Music that the game had already paused gets no flag, so it waits for UnmuteBackgourndMusic().
TEST_F(AwayFromTheApp, PauseAllMarksWhatItPausedAndUnpauseAllResumesOnlyThat) {
  sound->PlayMusicBg6();
  sound->MuteBackgourndMusic();  // the game paused the music
  sound->PlayEffectSlash();
  sound->PauseAll();
  EXPECT_FALSE(sound->isPauseMusicSource);
  EXPECT_TRUE(sound->isPauseEffectSource);
  EXPECT_FALSE(effectsPlaying());
  sound->UnpauseAll();
  EXPECT_FALSE(sound->isPauseEffectSource);
  EXPECT_TRUE(effectsPlaying());
  EXPECT_FALSE(musicPlaying());
  EXPECT_TRUE(sound->IsMusicPaused());
  sound->UnmuteBackgourndMusic();
  EXPECT_TRUE(musicPlaying());
}

// Sounds begun without focus are not refused: they start muted (1) and the return unmutes them
// (0), so the boss music is already running when the app is back.
TEST_F(AwayFromTheApp, WhatStartsWhileAwayIsMutedUntilTheAppIsBack) {
  engine->sendApplicationFocus(false);
  sound->PlayMusicBoss();
  sound->PlayEffectSlash();
  auto mutes = audio->entries(AudioOp::Mute);
  ASSERT_EQ(mutes.size(), 2u);
  EXPECT_EQ(mutes[0].clipName, "boss_music");
  EXPECT_FLOAT_EQ(mutes[0].value, 1.f);
  EXPECT_FLOAT_EQ(mutes[1].value, 1.f);
  // After clearing, the entries read next are those of the return. The loop over them would pass
  // on an empty list, which is why their number is checked as well.
  audio->clearLog();
  engine->sendApplicationFocus(true);
  for (auto& m : audio->entries(AudioOp::Mute)) EXPECT_FLOAT_EQ(m.value, 0.f) << m.clipName;
  EXPECT_EQ(audio->entries(AudioOp::Mute).size(), 2u);
  EXPECT_TRUE(musicPlaying());
}

// The duplicates differ in clip, volume and loop flag to show which record was used. The button
// must play at 0.3 * 0.7 = 0.21, not 0.9 * 0.7 = 0.63; music takes its record's 0.4 unscaled.
TEST_F(Catalogue, TheFirstRecordOfANameWins) {
  restart({{"button", "button", 0.3f, false},
           {"button", "button1", 0.9f, false},
           {"boss_music", "boss_music", 0.4f, true},
           {"boss_music", "background_music_1", 1.f, false}});
  sound->PlayEffectButton();
  sound->PlayMusicBoss();
  ASSERT_EQ(oneShotVolumes("button").size(), 1u);
  EXPECT_NEAR(oneShotVolumes("button")[0], 0.3f * 0.7f, 1e-5);
  EXPECT_TRUE(started("button1").empty());
  ASSERT_EQ(started("boss_music").size(), 1u);
  EXPECT_FLOAT_EQ(started("boss_music")[0].value, 0.4f);
  EXPECT_TRUE(started("boss_music")[0].loop);
}

TEST_F(Catalogue, AMissingNamePlaysNothingAndSaysNothing) {
  restart({{"slash", "slash", 1.f, false}});
  sound->PlayEffectCollectKey();
  sound->PlayMusicBg1();
  sound->PlaySoundEffect("no such sound");
  sound->PlayLimitSound("no such sound");
  EXPECT_TRUE(audio->log().empty());
}

TEST_F(Catalogue, KnockBackAndLosePlayTheSameSound) {
  sound->PlayEffectDieKnockBack();
  sound->PlayEffectLose();
  EXPECT_EQ(started("lose").size(), 2u);
  EXPECT_EQ(audio->entries(AudioOp::OneShot).size(), 2u);
}

// These two flag sounds go out as Play on the source itself, not as one-shots, so the next effect
// can end them. Were the loop flag lost, the one-second clip would be over long before the 200
// frames are.
TEST_F(Catalogue, FlagSoundsLoopOnTheSourceUntilALaterEffectTakesIt) {
  for (auto flag :
       {&SoundManager::PlayEffectFlagRaise, &SoundManager::PlayEffectFlagUIAccelerator}) {
    restart();
    std::invoke(flag, sound);
    const auto plays = audio->entries(AudioOp::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    frames(200);  // four seconds of a one-second clip
    EXPECT_TRUE(audio->exists(plays[0].voice));
    sound->PlayEffectFlagUIAcceleratorConfirm();
    EXPECT_FALSE(audio->exists(plays[0].voice));
    EXPECT_EQ(started("flag_ui_accelerator_confirm").size(), 1u);
  }
}

TEST_F(Catalogue, EffectsPlayOnTopOfEachOther) {
  sound->PlayEffectSlash();
  sound->PlayEffectSlashSpin();
  sound->PlayEffectSlash();
  EXPECT_EQ(audio->entries(AudioOp::OneShot).size(), 3u);
  EXPECT_EQ(audio->voiceCount(), 3);
  EXPECT_TRUE(audio->entries(AudioOp::Stop).empty());
}

TEST_F(Catalogue, EveryNamedOperationPlaysItsSound) {
  enum Kind { Music, Effect };
  struct Case {
    void (SoundManager::*op)();
    const char* name;
    Kind kind;
  };
  using S = SoundManager;
  const Case cases[] = {
      {&S::PlayMusicBg1, "background_music_1", Music},
      {&S::PlayMusicBg4, "background_music_4", Music},
      {&S::PlayMusicBg6, "background_music_6", Music},
      {&S::PlayMusicBoss, "boss_music", Music},
      {&S::PlayMusicTurtleShellFly, "tortoiseshell_fly", Music},
      {&S::PlayMusicPrincessSoundtrack, "princess_soundtrack", Music},
      {&S::PlayEffectUIVictory, "ui_victory", Effect},
      {&S::PlayEffectLanding, "landing", Effect},
      {&S::PlayEffectChangeLane, "change_lane", Effect},
      {&S::PlayEffectJump, "jump", Effect},
      {&S::PlayEffectSlashSpin, "slash_spin", Effect},
      {&S::PlayEffectSlash, "slash", Effect},
      {&S::PlayEffectSlashImpact, "slash_impact", Effect},
      {&S::PlayEffectDeathBlow, "deathblow", Effect},
      {&S::PlayEffectBossRoar, "boss_roar", Effect},
      {&S::PlayEffectButton, "button", Effect},
      {&S::PlayEffectButton1, "button1", Effect},
      {&S::PlayEffectCollectCoin, "collect_coin", Effect},
      {&S::PlayEffectCollectKey, "collect_key", Effect},
      {&S::PlayEffectDieChainSaw, "die_chainsaw", Effect},
      {&S::PlayEffectDieKnockBack, "lose", Effect},
      {&S::PlayEffectDieFall, "die_fall", Effect},
      {&S::PlayEffectEnemiesHit, "enemies_hit", Effect},
      {&S::PlayEffectFootSteps1, "footsteps_1", Effect},
      {&S::PlayEffectFootSteps2, "footsteps_2", Effect},
      {&S::PlayEffectFootSteps3, "footsteps_3", Effect},
      {&S::PlayEffectLose, "lose", Effect},
      {&S::PlayEffectLuckySpinCollect, "lucky_spin_gold_collect", Effect},
      {&S::PlayEffectOpenChestGold, "open_chest_gold", Effect},
      {&S::PlayEffectOpenChestSkin, "open_chest_skin", Effect},
      {&S::PlayEffectPurchaseSkin, "purchase_skin", Effect},
      {&S::PlayEffectReward1, "reward_1", Effect},
      {&S::PlayEffectRewardBoost, "rewards_boost", Effect},
      {&S::PlayEffectTapPlayButton, "tap_to_play_button", Effect},
      {&S::PlayEffectUnUseSkin, "unuse_skin", Effect},
      {&S::PlayEffectUseSkin, "use_skin", Effect},
      {&S::PlayEffectWheelSpin, "wheel_spin", Effect},
      {&S::PlayEffectWin, "win", Effect},
      {&S::PlayEffectPerfect, "perfect", Effect},
      {&S::PlayEffectCool, "cool", Effect},
      {&S::PlayEffectGreat, "great", Effect},
      {&S::PlayEffectExellent, "excellent", Effect},
      {&S::PlayEffectBossSlam, "boss_slam", Effect},
      {&S::PlayEffectBossHit, "boss_hit", Effect},
      {&S::PlayEffectCollectMushroom, "collect_mushroom", Effect},
      {&S::PlayEffectDoubleKill, "double_kill", Effect},
      {&S::PlayEffectUserHit, "user_hit", Effect},
      {&S::PlayEffectTripleKill, "triple_kill", Effect},
      {&S::PlayEffectBrake, "brake", Effect},
      {&S::PlayEffectBossDie, "boss_die", Effect},
      {&S::PlayEffectWheelBeep, "SpinBeep", Effect},
      {&S::PlayEffectWheelDone, "SpinDone", Effect},
      {&S::PlayEffectDieYell, "die_yell", Effect},
      {&S::PlayEffectCastleCollapse, "castle_collapse", Effect},
      {&S::PlayEffectTurtleBossShellBossTurn, "tortoiseshell_boss_turn", Effect},
      {&S::PlayEffectTurtleShellKick, "tortoiseshell_kick", Effect},
      {&S::PlayEffectTurtleShellImpact, "tortoiseshell_impact", Effect},
      {&S::PlayEffectFlagUIAccelerator, "flag_ui_accelerator", Effect},
      {&S::PlayEffectFlagUIAcceleratorConfirm, "flag_ui_accelerator_confirm", Effect},
      {&S::PlayEffectFlagJumpToButton, "flag_jump_to_button", Effect},
      {&S::PlayEffectFlagRaise, "flag_raise", Effect},
      {&S::PlayEffectFlagFly, "flag_fly", Effect},
      {&S::PlayEffectPrincessElevator, "princess_elevator", Effect},
      {&S::PlayEffectPrincessElevatorPoint, "princess_elevator_point", Effect},
      {&S::PlayEffectPrincessElevatorStop, "princess_elevator_stop", Effect},
      {&S::PlayEffectPrincessOpenDoors, "princess_open_door", Effect},
      {&S::PlayEffectPrincessHeart, "princess_heart", Effect},
      {&S::PlayEffectPrincessKettoHappy, "princess_ketto_happy", Effect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for the count of 1 below: "lose" stands in two rows, and without clearing, the second
    // would find two starts.
    audio->clearLog();
    std::invoke(c.op, sound);
    const auto plays = started(c.name);
    ASSERT_EQ(plays.size(), 1u);
    engine::AudioSource* source =
        c.kind == Music ? sound->musicSource.get() : sound->effectSource.get();
    // started() goes by clip names alone, so the source's own clip is compared to show that music
    // and effects each went to the right source.
    EXPECT_EQ(source->clip, c.name);
  }
}

// The handle is taken before the component is added, because the object may be gone once the frame
// has run and copyObj must not be used then; the handle turns false instead. The first manager has
// to remain the instance.
TEST_F(Catalogue, ASecondCopyRemovesItsWholeObject) {
  auto& copyObj = engine->scenes().activeScene()->createObject("Another Sound Manager");
  const auto copy = copyObj.ref();
  copyObj.addComponent<SoundManager>();
  frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(SoundManager::instance(), sound);
  EXPECT_TRUE(sound->gameObject().isPersistent());
}
